/*
 * Translates the mode to POSIX access flags, converts the path, then asks the system; an
 * unsupported mode fails before the path is looked at.
 */
#include "platform/access_check.h"

#include <unistd.h>

#include <cerrno>

#include "platform/posix/native_path.h"
#include "platform/posix/system_calls.h"

int _waccess(const WCHAR* path, int mode) {
  int native_mode;
  switch (mode) {
    case 0:
      native_mode = F_OK;
      break;
    case 2:
      native_mode = W_OK;
      break;
    case 4:
      native_mode = R_OK;
      break;
    case 6:
      native_mode = R_OK | W_OK;
      break;
    default:
      errno = EINVAL;
      return -1;
  }
  platform::posix::NativePath native(path);
  if (!native.Ok()) {
    // Only EILSEQ is turned into ENOENT; other conversion errors reach the caller unchanged.
    errno = native.Error() == EILSEQ ? ENOENT : native.Error();
    return -1;
  }
  return platform::posix::sys::Access(native.Get(), native_mode) == 0 ? 0 : -1;
}
