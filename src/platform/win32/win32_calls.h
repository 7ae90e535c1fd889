// The Win32 side of the platform seam's own operations reaches the system
// through these few helpers, which consult platform/io_faults.h first, so
// that a test can fail each call by name on Windows as on POSIX. An
// injected failure sets the thread's last error to the armed code.
//
// Threads: no state of their own.
#ifndef PDFSETTINGS_PLATFORM_WIN32_WIN32_CALLS_H
#define PDFSETTINGS_PLATFORM_WIN32_WIN32_CALLS_H

#include "platform/io_faults.h"
#include "platform/win_types.h"

namespace platform::win32 {

// True, with the last error set, when the named call must fail now.
inline bool Injected(IoCall call) noexcept {
  int error = 0;
  if (!IoCallFails(call, &error)) return false;
  SetLastError(static_cast<DWORD>(error));
  return true;
}

// The largest count handed to one ReadFile or WriteFile.
inline constexpr DWORD kMaxTransfer = DWORD{1} << 30;

}  // namespace platform::win32

#endif  // PDFSETTINGS_PLATFORM_WIN32_WIN32_CALLS_H
