// The Windows error code that stands for a POSIX errno value, for the
// Win32-style calls that report the thread's last error.
//
// Threads: a pure function.
#ifndef PDFSETTINGS_PLATFORM_POSIX_ERROR_CODES_H
#define PDFSETTINGS_PLATFORM_POSIX_ERROR_CODES_H

#include "platform/win_types.h"

namespace platform::posix {

// ENOENT -> ERROR_FILE_NOT_FOUND, ENOTDIR -> ERROR_PATH_NOT_FOUND,
// EACCES, EPERM and EROFS -> ERROR_ACCESS_DENIED, EEXIST ->
// ERROR_ALREADY_EXISTS, EILSEQ -> ERROR_INVALID_NAME, ENAMETOOLONG ->
// ERROR_FILENAME_EXCED_RANGE, ENOSPC and EDQUOT -> ERROR_DISK_FULL, ENOMEM
// -> ERROR_NOT_ENOUGH_MEMORY, EBADF -> ERROR_INVALID_HANDLE, EINVAL ->
// ERROR_INVALID_PARAMETER, EBUSY and ETXTBSY -> ERROR_SHARING_VIOLATION,
// anything else -> ERROR_GEN_FAILURE.
DWORD WindowsErrorFromErrno(int error) noexcept;

}  // namespace platform::posix

#endif  // PDFSETTINGS_PLATFORM_POSIX_ERROR_CODES_H
