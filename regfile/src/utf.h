// UTF-8 and UTF-16 conversions for the registry file library.
//
// Failure: the strict forms refuse text that is not well-formed (a broken
// or overlong UTF-8 sequence, an encoded surrogate, a lone surrogate);
// otherwise only std::bad_alloc. Threads: pure functions.
#ifndef PDFSETTINGS_REGFILE_SRC_UTF_H
#define PDFSETTINGS_REGFILE_SRC_UTF_H

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace regfile {

bool IsWellFormedUtf8(std::string_view text);
// The UTF-16 units of well-formed UTF-8; none otherwise.
std::optional<std::u16string> ToUtf16(std::string_view text);
// The UTF-8 of well-formed UTF-16; none otherwise.
std::optional<std::string> ToUtf8(std::u16string_view units);
// The UTF-8 of any UTF-16, a lone surrogate becoming U+FFFD.
std::string ToUtf8Lossy(std::u16string_view units);
// How many UTF-16 units well-formed UTF-8 takes.
std::size_t Utf16Length(std::string_view text);

std::vector<std::uint8_t> Utf16LeBytes(std::u16string_view units);
// The units of UTF-16LE bytes; an odd last byte is left out.
std::u16string Utf16LeUnits(const std::uint8_t* bytes, std::size_t size);

}  // namespace regfile

#endif  // PDFSETTINGS_REGFILE_SRC_UTF_H
