/*
 * Cuts a registry file's bytes at each line feed and puts the lines together again. SplitLines
 * picks the encoding from the leading mark, strips the mark and hands the rest to the 8-bit or the
 * 16-bit splitter. JoinLines writes the mark again, then each line's text and end. A UTF-16 line
 * that cannot be decoded keeps its raw bytes with well_formed false, and JoinLines goes by that
 * flag to copy them unconverted.
 */
#include "lines.h"

#include <cstddef>
#include <cstdint>
#include <optional>

#include "utf.h"

namespace regfile {
namespace {

constexpr std::string_view kUtf16Mark = "\xFF\xFE";
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

std::vector<Line> Utf8Lines(std::string_view text) {
  std::vector<Line> lines;
  // The loop ends at the piece that has no line feed, so "a\n" gives two lines, "a" and an empty
  // one, and empty input gives one empty line.
  while (true) {
    std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    Line& out = lines.emplace_back();
    out.number = lines.size();
    if (!line.empty() && line.back() == '\r') {
      line.remove_suffix(1);
      out.end = "\r";
    }
    out.text = line;
    out.well_formed = IsWellFormedUtf8(line);
    if (end == std::string_view::npos) return lines;
    out.end += '\n';
    text.remove_prefix(end + 1);
  }
}

std::vector<Line> Utf16Lines(std::string_view bytes) {
  const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
  std::u16string units = Utf16LeUnits(data, bytes.size());
  std::vector<Line> lines;
  std::size_t start = 0;  // in units
  while (true) {
    std::size_t end = units.find(u'\n', start);
    bool last = end == std::u16string::npos;
    std::size_t stop = last ? units.size() : end;
    Line& out = lines.emplace_back();
    out.number = lines.size();
    // The first test keeps an empty line from looking at the unit before its own start.
    if (stop > start && units[stop - 1] == u'\r') {
      --stop;
      out.end = "\r";
    }
    std::optional<std::string> text =
        ToUtf8(std::u16string_view(units).substr(start, stop - start));
    // Half a unit at the end belongs to the last line, which it spoils.
    bool odd_tail = last && bytes.size() % 2 != 0;
    if (text && !odd_tail) {
      out.text = std::move(*text);
    } else {
      out.well_formed = false;
      // Positions are in units and the view is in bytes, hence the doubling: units 3 to 5 start at
      // byte 6.
      out.text = bytes.substr(2 * start, 2 * (stop - start));
      if (odd_tail) {
        // The carriage return, if any, stays in the bytes, before the half.
        out.text = bytes.substr(2 * start);
        // The text now holds the carriage return itself, so leaving it in the end would make
        // JoinLines write it twice.
        out.end.clear();
      }
    }
    if (last) return lines;
    out.end += '\n';
    start = end + 1;
  }
}

void PutEnd(const std::string& end, Encoding encoding, std::string& out) {
  for (char c : end) {
    out += c;
    // Line ends are ASCII, so a zero high byte completes each unit: "\r\n" becomes 0D 00 0A 00.
    if (encoding == Encoding::kUtf16Le) out += '\0';
  }
}

}  // namespace

std::vector<Line> SplitLines(std::string_view bytes, Encoding& encoding) {
  if (bytes.starts_with(kUtf16Mark)) {
    encoding = Encoding::kUtf16Le;
    return Utf16Lines(bytes.substr(kUtf16Mark.size()));
  }
  encoding = Encoding::kUtf8;
  if (bytes.starts_with(kUtf8Mark)) {
    encoding = Encoding::kUtf8WithMark;
    bytes.remove_prefix(kUtf8Mark.size());
  }
  return Utf8Lines(bytes);
}

std::string JoinLines(const std::vector<Line>& lines, Encoding encoding) {
  std::string out;
  if (encoding == Encoding::kUtf16Le) out += kUtf16Mark;
  if (encoding == Encoding::kUtf8WithMark) out += kUtf8Mark;
  for (const Line& line : lines) {
    if (encoding != Encoding::kUtf16Le || !line.well_formed) {
      out += line.text;
    } else {
      // A well-formed line came from UTF-16 or from an edit: encode it.
      std::optional<std::u16string> units = ToUtf16(line.text);
      if (units) {
        for (std::uint8_t byte : Utf16LeBytes(*units)) {
          out += static_cast<char>(byte);
        }
      }
    }
    PutEnd(line.end, encoding, out);
  }
  return out;
}

}  // namespace regfile
