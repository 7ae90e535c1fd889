// Whole-string forms of the UTF-16 and UTF-8 conversions of
// platform/posix/utf16.h, for the registry stand-in, which keeps names and
// texts as standard strings.
//
// Failure: ToUtf16 refuses text that is not well-formed UTF-8 (false, out
// unchanged); ToUtf8 turns each lone surrogate into U+FFFD, as the 8-bit
// registry calls do. Both may throw std::bad_alloc.
// Threads: pure functions.
#ifndef PDFSETTINGS_PLATFORM_POSIX_UTF_STRINGS_H
#define PDFSETTINGS_PLATFORM_POSIX_UTF_STRINGS_H

#include <string>
#include <string_view>

namespace platform::posix {

bool ToUtf16(std::string_view text, std::u16string& out);
std::string ToUtf8(std::u16string_view text);

}  // namespace platform::posix

#endif  // PDFSETTINGS_PLATFORM_POSIX_UTF_STRINGS_H
