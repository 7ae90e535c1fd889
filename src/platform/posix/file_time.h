// A POSIX time (seconds and nanoseconds since 1970-01-01 UTC) as a Windows
// FILETIME: 100-nanosecond intervals since 1601-01-01 UTC, that is
// (seconds + 11644473600) * 10^7 + nanoseconds / 100.
//
// Threads: a pure function.
#ifndef PDFSETTINGS_PLATFORM_POSIX_FILE_TIME_H
#define PDFSETTINGS_PLATFORM_POSIX_FILE_TIME_H

#include <cstdint>

#include "platform/win_types.h"

namespace platform::posix {

// False, leaving *out alone, when nanoseconds is outside [0, 10^9) or the
// time lies before 1601 or beyond the largest FILETIME that Windows accepts
// (2^63 - 1 intervals, in the year 30828).
bool FileTimeFromUnixTime(std::int64_t seconds, std::int64_t nanoseconds,
                          FILETIME* out) noexcept;

}  // namespace platform::posix

#endif  // PDFSETTINGS_PLATFORM_POSIX_FILE_TIME_H
