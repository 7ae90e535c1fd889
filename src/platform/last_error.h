// The thread's last error: the Windows error code that the Win32-style calls
// of the platform seam leave behind when they fail (ERROR_FILE_NOT_FOUND,
// ERROR_ALREADY_EXISTS, ...). On Windows these are the system's own calls;
// elsewhere the seam keeps one code per thread, set by its own calls.
//
// Threads: each thread has its own last error; nothing else is shared.
#ifndef PDFSETTINGS_PLATFORM_LAST_ERROR_H
#define PDFSETTINGS_PLATFORM_LAST_ERROR_H

#include "platform/win_types.h"

#if !defined(_WIN32)

// The code that the calling thread's last failing platform call set.
DWORD GetLastError();
void SetLastError(DWORD error);

#endif

#endif  // PDFSETTINGS_PLATFORM_LAST_ERROR_H
