/*
 * Looks up a file's last write time by converting the path, asking the system and converting the
 * time, where the first step to fail sets the last error.
 */
#include "platform/file_write_time.h"

#include <sys/stat.h>

#include <cerrno>

#include "platform/last_error.h"
#include "platform/posix/error_codes.h"
#include "platform/posix/file_time.h"
#include "platform/posix/native_path.h"
#include "platform/posix/system_calls.h"

namespace platform {

bool GetFileWriteTime(const WCHAR* path, FILETIME* written) noexcept {
  posix::NativePath native(path);
  int error = native.Error();
  struct stat info;
  // The system is asked only when the path converted. Both failures are errno values, so one
  // translation below serves them.
  if (error == 0 && posix::sys::Stat(native.Get(), &info) != 0) error = errno;
  if (error != 0) {
    SetLastError(error == ENOENT ? ERROR_FILE_NOT_FOUND
                                 : posix::WindowsErrorFromErrno(error));
    return false;
  }
  if (!posix::FileTimeFromUnixTime(info.st_mtim.tv_sec, info.st_mtim.tv_nsec,
                                   written)) {
    SetLastError(ERROR_INVALID_DATA);
    return false;
  }
  return true;
}

}  // namespace platform
