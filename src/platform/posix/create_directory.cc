/*
 * Creates one folder by converting the wide path and making a single system call, with either
 * step's failure turned into the thread's last error and FALSE.
 */
#include "platform/create_directory.h"

#include <cerrno>

#include "platform/posix/error_codes.h"
#include "platform/posix/native_path.h"
#include "platform/posix/system_calls.h"

BOOL CreateDirectoryW(LPCWSTR lpPathName, LPSECURITY_ATTRIBUTES) {
  platform::posix::NativePath native(lpPathName);
  if (!native.Ok()) {
    // Only an overlong path is told apart here; a null or empty path (ENOENT) and a lone surrogate
    // (EILSEQ) both end as ERROR_INVALID_NAME.
    SetLastError(native.Error() == ENAMETOOLONG ? ERROR_FILENAME_EXCED_RANGE
                                                : ERROR_INVALID_NAME);
    return FALSE;
  }
  if (platform::posix::sys::MakeDirectory(native.Get(), 0777) == 0) {
    return TRUE;
  }
  // A missing parent level is a path that cannot be found, as Windows says.
  SetLastError(errno == ENOENT ? ERROR_PATH_NOT_FOUND
                               : platform::posix::WindowsErrorFromErrno(errno));
  return FALSE;
}
