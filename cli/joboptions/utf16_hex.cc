/*
 * Turns the hex form of UTF-16 into UTF-8 and back, giving nothing for input that is not well
 * formed. Decoding collects units from groups of four digits, then checks the mark and the
 * surrogate pairs before anything is converted.
 */
#include "joboptions/utf16_hex.h"

#include "joboptions/joboptions_syntax.h"
#include "text/utf8.h"

namespace pdfcli {
namespace {

int HexDigit(char byte) {
  if (byte >= '0' && byte <= '9') return byte - '0';
  if (byte >= 'a' && byte <= 'f') return byte - 'a' + 10;
  if (byte >= 'A' && byte <= 'F') return byte - 'A' + 10;
  return -1;
}

bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit < 0xDC00; }
bool IsLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit < 0xE000; }

}  // namespace

std::optional<std::string> DecodedUtf16Hex(std::string_view hex) {
  std::u16string units;
  char16_t unit = 0;
  int digits = 0;
  for (const char byte : hex) {
    if (IsJoboptionsSpace(byte)) continue;
    const int digit = HexDigit(byte);
    if (digit < 0) return std::nullopt;
    unit = static_cast<char16_t>(unit << 4 | digit);
    if (++digits % 4 == 0) {
      units.push_back(unit);
      unit = 0;
    }
  }
  // The empty test must stand before front(), which needs a unit. FEFF alone passes and gives an
  // empty text.
  if (digits % 4 != 0 || units.empty() || units.front() != 0xFEFF) {
    return std::nullopt;
  }
  for (std::size_t i = 1; i < units.size(); ++i) {
    if (IsHighSurrogate(units[i])) {
      if (i + 1 == units.size() || !IsLowSurrogate(units[i + 1])) {
        return std::nullopt;
      }
      // The low half is consumed with its high half; met on its own it would be refused.
      ++i;
    } else if (IsLowSurrogate(units[i])) {
      return std::nullopt;
    }
  }
  return Utf16ToUtf8(std::u16string_view(units).substr(1));
}

std::optional<std::string> Utf16HexOf(std::string_view utf8) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  const std::optional<std::u16string> units = Utf8ToUtf16(utf8);
  if (!units) return std::nullopt;
  std::string hex = "FEFF";
  for (const char16_t unit : *units) {
    // Highest four bits first, so 0x0053 becomes 0053.
    for (int shift = 12; shift >= 0; shift -= 4) {
      hex.push_back(kDigits[(unit >> shift) & 0xF]);
    }
  }
  return hex;
}

}  // namespace pdfcli
