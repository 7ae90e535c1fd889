// Conversions between UTF-16 and UTF-8 for the POSIX side of the platform
// seam (paths handed to the system, names read from folders, registry file
// texts, WideCharToMultiByte).
//
// A bad unit is a lone surrogate in UTF-16; in UTF-8 it is a byte that does
// not begin or continue a well-formed sequence, an overlong form, an encoded
// surrogate or a code point above U+10FFFF. With BadUnits::kReplace each bad
// unit becomes U+FFFD (UTF-8 input: each maximal ill-formed part, as the
// Unicode standard recommends); with BadUnits::kRefuse the conversion gives
// kRefused. Paths use kRefuse: replacing bad units would map several names
// onto one file.
//
// Both conversions return the length of the whole result (bytes or units)
// and write to out only while whole characters fit within capacity (out may
// be null when capacity is 0), so one call learns the size and a second one
// converts. Zero units and bytes are converted like any other character.
//
// Threads: pure functions.
#ifndef PDFSETTINGS_PLATFORM_POSIX_UTF16_H
#define PDFSETTINGS_PLATFORM_POSIX_UTF16_H

#include <cstddef>
#include <cstdint>

namespace platform::posix {

enum class BadUnits { kReplace, kRefuse };

inline constexpr std::size_t kRefused = SIZE_MAX;

std::size_t Utf16ToUtf8(const char16_t* units, std::size_t count, char* out,
                        std::size_t capacity, BadUnits bad) noexcept;

std::size_t Utf8ToUtf16(const char* bytes, std::size_t count, char16_t* out,
                        std::size_t capacity, BadUnits bad) noexcept;

// True when the bytes are well-formed UTF-8.
bool IsValidUtf8(const char* bytes, std::size_t count) noexcept;

}  // namespace platform::posix

#endif  // PDFSETTINGS_PLATFORM_POSIX_UTF16_H
