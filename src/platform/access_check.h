// Whether a path exists: _waccess.
//
// On Windows this is the C runtime's own (<io.h>). Elsewhere the seam gives
// it over access: mode 0 asks whether the path exists (F_OK), 2 whether it
// may be written, 4 read, 6 both; any other mode fails with errno EINVAL.
// The result is 0 when the answer is yes, otherwise -1 with errno set
// (ENOENT for a path that does not exist; a path that is not valid UTF-16
// cannot exist and gives ENOENT too).
//
// Threads: no shared state.
#ifndef PDFSETTINGS_PLATFORM_ACCESS_CHECK_H
#define PDFSETTINGS_PLATFORM_ACCESS_CHECK_H

#include "platform/win_types.h"

#if defined(_WIN32)
#include <io.h>
#else

int _waccess(const WCHAR* path, int mode);

#endif

#endif  // PDFSETTINGS_PLATFORM_ACCESS_CHECK_H
