/*
 * Splits a registry file's bytes into UTF-8 lines, choosing the decoder by the byte-order mark.
 * Both decoders keep a place for a line they cannot decode, so positions in the result match lines
 * in the file.
 */
#include "platform/posix/reg_file_lines.h"

#include <cstddef>

#include "platform/posix/utf16.h"
#include "platform/posix/utf_strings.h"

namespace platform::posix {
namespace {

template <typename Text>
Text WithoutCarriageReturn(Text line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

std::vector<std::optional<std::string>> Utf8Lines(std::string_view text) {
  std::vector<std::optional<std::string>> lines;
  // Each pass adds one line, and the text after the last line feed counts too: "a\n" gives "a" and
  // "", and empty input gives one empty line.
  while (true) {
    std::size_t end = text.find('\n');
    std::string_view line = WithoutCarriageReturn(text.substr(0, end));
    if (IsValidUtf8(line.data(), line.size())) {
      lines.emplace_back(std::string(line));
    } else {
      lines.emplace_back(std::nullopt);
    }
    if (end == std::string_view::npos) return lines;
    text.remove_prefix(end + 1);
  }
}

std::vector<std::optional<std::string>> Utf16Lines(std::string_view bytes) {
  // The division leaves out an odd last byte, which is dealt with after the loop.
  std::u16string units(bytes.size() / 2, u'\0');
  for (std::size_t i = 0; i < units.size(); ++i) {
    // The low byte comes first: 3D D8 gives 0xD83D. Going through unsigned char keeps bytes above
    // 0x7F from being sign-extended.
    units[i] = static_cast<char16_t>(
        static_cast<unsigned char>(bytes[2 * i]) |
        static_cast<unsigned char>(bytes[2 * i + 1]) << 8);
  }
  // The loop below adds at least one line even for no units, so lines.back() exists when an odd
  // byte is handled.
  std::vector<std::optional<std::string>> lines;
  std::u16string_view text = units;
  while (true) {
    std::size_t end = text.find(u'\n');
    std::u16string_view line = WithoutCarriageReturn(text.substr(0, end));
    // With no buffer this only checks that the line converts; ToUtf8 then makes the text.
    std::size_t length =
        Utf16ToUtf8(line.data(), line.size(), nullptr, 0, BadUnits::kRefuse);
    if (length == kRefused) {
      lines.emplace_back(std::nullopt);
    } else {
      lines.emplace_back(ToUtf8(line));
    }
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  // An odd byte at the end is half a unit: the last line is incomplete.
  if (bytes.size() % 2 != 0) lines.back() = std::nullopt;
  return lines;
}

}  // namespace

std::vector<std::optional<std::string>> SplitRegFileLines(
    std::string_view bytes) {
  if (bytes.starts_with("\xFF\xFE")) return Utf16Lines(bytes.substr(2));
  if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
  return Utf8Lines(bytes);
}

}  // namespace platform::posix
