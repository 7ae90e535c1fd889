// A registry value's type and data, in the two forms the registry gives
// them: the bytes as stored (texts in UTF-16LE) and the bytes the 8-bit
// calls give (texts in UTF-8).
//
// Threads and ownership: a plain value. Failure: only std::bad_alloc; Text
// refuses a text that is not UTF-8 by giving no value.
#ifndef PDFSETTINGS_REGFILE_VALUE_DATA_H
#define PDFSETTINGS_REGFILE_VALUE_DATA_H

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace regfile {

// The value types this library names; any other number is kept as it is.
inline constexpr std::uint32_t kTypeString = 1;        // REG_SZ
inline constexpr std::uint32_t kTypeExpandString = 2;  // REG_EXPAND_SZ
inline constexpr std::uint32_t kTypeBinary = 3;        // REG_BINARY
inline constexpr std::uint32_t kTypeDword = 4;         // REG_DWORD
inline constexpr std::uint32_t kTypeMultiString = 7;   // REG_MULTI_SZ

// True for the three types whose data is text.
bool IsTextType(std::uint32_t type);

struct ValueData {
  std::uint32_t type = kTypeBinary;
  std::vector<std::uint8_t> data;         // as stored
  std::vector<std::uint8_t> narrow_data;  // as the 8-bit calls give it

  // A REG_SZ holding text (UTF-8) and its terminator; none when text is
  // not UTF-8.
  static std::optional<ValueData> Text(std::string_view text);
  static ValueData Dword(std::uint32_t number);
  // Data of any type, given as stored; the 8-bit form of a text type is
  // its UTF-16LE converted to UTF-8 (a unit that is no character becomes
  // U+FFFD).
  static ValueData Stored(std::uint32_t type, std::vector<std::uint8_t> data);

  friend bool operator==(const ValueData&, const ValueData&) = default;
};

}  // namespace regfile

#endif  // PDFSETTINGS_REGFILE_VALUE_DATA_H
