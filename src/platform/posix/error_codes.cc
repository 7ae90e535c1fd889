/*
 * Translates errno values to Windows error codes through one switch that keeps no state.
 */
#include "platform/posix/error_codes.h"

#include <cerrno>

namespace platform::posix {

DWORD WindowsErrorFromErrno(int error) noexcept {
  switch (error) {
    // ENOENT does not say which level of a path is missing. A caller that wants
    // ERROR_PATH_NOT_FOUND for it, as CreateDirectoryW does, must test for it before calling.
    case ENOENT:
      return ERROR_FILE_NOT_FOUND;
    case ENOTDIR:
      return ERROR_PATH_NOT_FOUND;
    case EACCES:
    case EPERM:
    case EROFS:
      return ERROR_ACCESS_DENIED;
    case EEXIST:
      return ERROR_ALREADY_EXISTS;
    case EILSEQ:
      return ERROR_INVALID_NAME;
    case ENAMETOOLONG:
      return ERROR_FILENAME_EXCED_RANGE;
    case ENOSPC:
    case EDQUOT:
      return ERROR_DISK_FULL;
    case ENOMEM:
      return ERROR_NOT_ENOUGH_MEMORY;
    case EBADF:
      return ERROR_INVALID_HANDLE;
    case EINVAL:
      return ERROR_INVALID_PARAMETER;
    case EBUSY:
    case ETXTBSY:
      return ERROR_SHARING_VIOLATION;
    // Zero lands here too, so call this only after a failure.
    default:
      return ERROR_GEN_FAILURE;
  }
}

}  // namespace platform::posix
