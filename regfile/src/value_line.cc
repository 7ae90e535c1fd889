/*
 * Writes one value or section as a line of a registry file. ValueLine tries the forms from the
 * most readable to the most general: quoted text, then dword, then a byte list, which can hold any
 * type and any bytes. A form is passed over when it could not hold the data exactly.
 */
#include "value_line.h"

#include <cstdint>
#include <cstdio>
#include <optional>

#include "utf.h"

namespace regfile {
namespace {

std::string Quoted(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '\\' || c == '"') out += '\\';
    out += c;
  }
  return out + "\"";
}

// The text a REG_SZ's data holds when the quoted form gives back exactly
// that data: well-formed, one terminator at the end and none before it, and
// no line end inside.
std::optional<std::string> QuotableText(const ValueData& data) {
  if (data.type != kTypeString || data.data.size() % 2 != 0) {
    return std::nullopt;
  }
  std::u16string units = Utf16LeUnits(data.data.data(), data.data.size());
  if (units.empty() || units.back() != u'\0') return std::nullopt;
  units.pop_back();
  // The length 3 is given so that the search set includes the zero at the end of the literal;
  // without it an inner terminator would go unnoticed.
  if (units.find_first_of(u"\r\n", 0, 3) != std::u16string::npos) {
    return std::nullopt;
  }
  // A lone surrogate makes this empty too, which sends the value on to the byte list.
  return ToUtf8(units);
}

std::string Hex(unsigned number, int digits) {
  // A 32-bit number takes at most eight hex digits, so with the terminator it fits.
  char text[12];
  std::snprintf(text, sizeof text, "%0*x", digits, number);
  return text;
}

}  // namespace

std::string ValueLine(std::string_view name, const ValueData& data,
                      Format format) {
  std::string line = name.empty() ? "@=" : Quoted(name) + "=";
  if (std::optional<std::string> text = QuotableText(data)) {
    return line + Quoted(*text);
  }
  // A REG_DWORD of any other size goes to the byte list, which keeps its length.
  if (data.type == kTypeDword && data.data.size() == 4) {
    unsigned number = data.data[0] | data.data[1] << 8 | data.data[2] << 16 |
                      static_cast<unsigned>(data.data[3]) << 24;
    return line + "dword:" + Hex(number, 8);
  }
  // The type is written in hex with no padding, so type 7 gives "hex(7):" and type 16 gives
  // "hex(10):".
  line += data.type == kTypeBinary ? "hex:" : "hex(" + Hex(data.type, 1) + "):";
  const std::vector<std::uint8_t>& bytes =
      format == Format::kRegedit4 && IsTextType(data.type) ? data.narrow_data
                                                           : data.data;
  // Empty data leaves the line ending at the colon.
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (i > 0) line += ',';
    line += Hex(bytes[i], 2);
  }
  return line;
}

std::string SectionLine(std::string_view key) {
  return "[" + std::string(key) + "]";
}

}  // namespace regfile
