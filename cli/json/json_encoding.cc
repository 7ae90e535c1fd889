/*
 * Brings the bytes of a JSON document to plain UTF-8 before a parser sees them. Both JsonUtf8Text
 * overloads go through Utf8TextIn, which answers a view either into the caller's bytes or into the
 * string converted that the caller lends it. Its tests run from the longest mark to no mark at
 * all, and the UTF-8 check comes last, on what the others let through.
 */
#include "json/json_encoding.h"

#include <optional>

#include "json/json_document.h"
#include "text/utf8.h"

namespace pdfcli {
namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kLittleEndianMark = "\xFF\xFE";
constexpr std::string_view kBigEndianMark = "\xFE\xFF";
constexpr const char* kSaveAsUtf8 = "; save it as UTF-8";

std::string Utf16Text(std::string_view bytes, bool littleEndian) {
  const char* order =
      littleEndian ? "UTF-16 (little-endian)" : "UTF-16 (big-endian)";
  if (bytes.size() % 2 != 0) {
    throw JsonInputError(std::string("is ") + order +
                         " of an odd number of bytes, so its last unit is "
                         "cut off" +
                         kSaveAsUtf8);
  }
  std::u16string units;
  units.reserve(bytes.size() / 2);
  for (std::size_t at = 0; at < bytes.size(); at += 2) {
    const auto first = static_cast<unsigned char>(bytes[at]);
    const auto second = static_cast<unsigned char>(bytes[at + 1]);
    // The unsigned casts keep bytes above 7F from turning negative. Little-endian 41 00 gives 0x41
    // | 0x00 << 8 = 0x0041, as does big-endian 00 41.
    units.push_back(static_cast<char16_t>(littleEndian ? first | second << 8
                                                       : first << 8 | second));
  }
  const std::optional<std::string> text = StrictUtf16ToUtf8(units);
  if (!text) {
    throw JsonInputError(std::string("is ") + order +
                         " with an unpaired surrogate, which is no text" +
                         kSaveAsUtf8);
  }
  return *text;
}

// Zero bytes between ASCII bytes at the start: UTF-16 or UTF-32 without a
// mark.
bool LooksWide(std::string_view bytes) {
  return bytes.size() >= 2 && (bytes[0] == '\0') != (bytes[1] == '\0');
}

std::string Place(std::string_view text, std::size_t offset) {
  std::size_t line = 1;
  std::size_t lineStart = 0;
  for (std::size_t at = 0; at < offset; ++at) {
    if (text[at] == '\n') {
      ++line;
      lineStart = at + 1;
    }
  }
  return "line " + std::to_string(line) + ", column " +
         std::to_string(offset - lineStart + 1);
}

// The UTF-8 text in bytes, a view into them; UTF-16 made UTF-8 in
// converted (the view is then into it).
std::string_view Utf8TextIn(std::string_view bytes, std::string& converted) {
  using namespace std::string_view_literals;
  // Must come before the UTF-16 test: the little-endian UTF-32 mark begins with FF FE too. The sv
  // suffix keeps the zero bytes, at which a plain literal would end.
  if (bytes.starts_with("\xFF\xFE\0\0"sv) ||
      bytes.starts_with("\0\0\xFE\xFF"sv)) {
    throw JsonInputError("is UTF-32 text, which is not read" +
                         std::string(kSaveAsUtf8));
  }
  if (bytes.starts_with(kLittleEndianMark)) {
    converted = Utf16Text(bytes.substr(kLittleEndianMark.size()), true);
    return converted;
  }
  if (bytes.starts_with(kBigEndianMark)) {
    converted = Utf16Text(bytes.substr(kBigEndianMark.size()), false);
    return converted;
  }
  if (bytes.starts_with(kUtf8Mark)) bytes.remove_prefix(kUtf8Mark.size());
  // Must come before the UTF-8 check, because a zero byte is valid UTF-8.
  if (LooksWide(bytes)) {
    throw JsonInputError(
        "looks like UTF-16 or UTF-32 text without a byte-order mark (zero "
        "bytes between its characters)" +
        std::string(kSaveAsUtf8) + ", or as UTF-16 with its mark");
  }
  const std::size_t bad = FirstBadUtf8(bytes);
  if (bad != std::string_view::npos) {
    const auto byte = static_cast<unsigned char>(bytes[bad]);
    constexpr char kDigits[] = "0123456789ABCDEF";
    throw JsonInputError(std::string("is not UTF-8 text: the byte ") +
                         kDigits[byte >> 4] + kDigits[byte & 0xF] + " at " +
                         Place(bytes, bad) +
                         " begins no UTF-8 character (a file in another "
                         "code page?)" +
                         kSaveAsUtf8);
  }
  return bytes;
}

}  // namespace

std::string JsonUtf8Text(std::string_view bytes) {
  std::string converted;
  const std::string_view text = Utf8TextIn(bytes, converted);
  // An empty converted means the view is into bytes, or that UTF-16 held nothing but its mark; the
  // view is then empty too, and the answer is right either way.
  return converted.empty() ? std::string(text) : converted;
}

std::string JsonUtf8Text(std::string&& bytes) {
  std::string converted;
  const std::string_view text = Utf8TextIn(bytes, converted);
  if (!converted.empty()) return converted;
  // UTF-8 text is bytes less a prefix, so the sizes differ by 3 with a mark and by 0 without. The
  // erase shifts the bytes under text, which is not used after it.
  bytes.erase(0, bytes.size() - text.size());
  return std::move(bytes);
}

}  // namespace pdfcli
