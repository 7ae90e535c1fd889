/*
 * Builds registry values from a text, a number or stored bytes. Each factory sets the type and
 * both byte forms: data, and narrow_data, which is UTF-8 for the text types and a copy of data for
 * the others.
 */
#include "regfile/value_data.h"

#include <string>
#include <utility>

#include "utf.h"

namespace regfile {

bool IsTextType(std::uint32_t type) {
  return type == kTypeString || type == kTypeExpandString ||
         type == kTypeMultiString;
}

std::optional<ValueData> ValueData::Text(std::string_view text) {
  std::optional<std::u16string> units = ToUtf16(text);
  if (!units) return std::nullopt;
  ValueData value;
  value.type = kTypeString;
  // Added before the conversion, so that data ends in a two-byte terminator: "A" becomes 41 00 00
  // 00, and 41 00 in the narrow form.
  units->push_back(u'\0');
  value.data = Utf16LeBytes(*units);
  value.narrow_data.assign(text.begin(), text.end());
  value.narrow_data.push_back(0);
  return value;
}

ValueData ValueData::Dword(std::uint32_t number) {
  ValueData value;
  value.type = kTypeDword;
  // Low byte first: 42 is stored as 2A 00 00 00.
  for (int shift = 0; shift < 32; shift += 8) {
    value.data.push_back(static_cast<std::uint8_t>(number >> shift));
  }
  value.narrow_data = value.data;
  return value;
}

ValueData ValueData::Stored(std::uint32_t type,
                            std::vector<std::uint8_t> data) {
  ValueData value;
  value.type = type;
  if (IsTextType(type)) {
    // Stored bytes need not be good UTF-16. Lone surrogates are replaced and an odd last byte is
    // dropped in the narrow form only; data keeps the exact bytes.
    std::string narrow = ToUtf8Lossy(Utf16LeUnits(data.data(), data.size()));
    value.narrow_data.assign(narrow.begin(), narrow.end());
  } else {
    value.narrow_data = data;
  }
  // Moved last, since both branches above still read it.
  value.data = std::move(data);
  return value;
}

}  // namespace regfile
