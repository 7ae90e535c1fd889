// The separator between the levels of a file path: "\" on Windows, "/"
// elsewhere. Code that composes or walks paths uses this rather than a
// literal, so that it reads the same on both.
//
// Threads: constants only.
#ifndef PDFSETTINGS_PLATFORM_PATH_SEPARATOR_H
#define PDFSETTINGS_PLATFORM_PATH_SEPARATOR_H

#include "platform/win_types.h"

namespace platform {

#if defined(_WIN32)
inline constexpr WCHAR kPathSeparator = WIDE_TEXT('\\');
#else
inline constexpr WCHAR kPathSeparator = WIDE_TEXT('/');
#endif

}  // namespace platform

#endif  // PDFSETTINGS_PLATFORM_PATH_SEPARATOR_H
