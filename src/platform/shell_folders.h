// The application-data folders: SHGetFolderPathW, for the two folders the
// component asks for.
//
// On Windows this is the system's own call (<shlobj.h>). Elsewhere the seam
// gives it over the XDG Base Directory rules (platform/posix/config_dirs.h):
// CSIDL_APPDATA is the user's configuration base ($XDG_CONFIG_HOME, or
// $HOME/.config), CSIDL_COMMON_APPDATA the machine's (the first absolute
// entry of $XDG_CONFIG_DIRS, or /etc/xdg), without a trailing "/" unless
// the folder is "/" itself.
// - With CSIDL_FLAG_CREATE the folder and its missing parents are made as
//   far as the process may (the user's with mode 0700, the machine's with
//   0755, the umask applying); a folder that cannot be made is no failure.
//   Without it, nothing is made and the folder need not exist.
//   CSIDL_FLAG_DONT_VERIFY is accepted and changes nothing.
// - pszPath receives the path, terminated, in at most MAX_PATH units; the
//   result is S_OK. It is E_FAIL, with pszPath empty, when the user has no
//   base or the base is not UTF-8; HRESULT_FROM_WIN32 of
//   ERROR_FILENAME_EXCED_RANGE when the path is longer than MAX_PATH - 1
//   units; E_INVALIDARG for another folder, a null pszPath, dwFlags other
//   than SHGFP_TYPE_CURRENT or SHGFP_TYPE_DEFAULT, or an access token (only
//   the current user's folders are known); E_OUTOFMEMORY when memory runs
//   out. The owner window is ignored.
//
// Threads: reads the environment, which must not change meanwhile.
#ifndef PDFSETTINGS_PLATFORM_SHELL_FOLDERS_H
#define PDFSETTINGS_PLATFORM_SHELL_FOLDERS_H

#include "platform/win_types.h"

#if defined(_WIN32)

#include <shlobj.h>

#else

struct HWND__;
using HWND = HWND__*;

#define CSIDL_APPDATA 0x001A
#define CSIDL_COMMON_APPDATA 0x0023
#define CSIDL_FLAG_DONT_VERIFY 0x4000
#define CSIDL_FLAG_CREATE 0x8000
#define CSIDL_FLAG_MASK 0xFF00

#define SHGFP_TYPE_CURRENT 0
#define SHGFP_TYPE_DEFAULT 1

HRESULT SHGetFolderPathW(HWND hwnd, int csidl, HANDLE hToken, DWORD dwFlags,
                         LPWSTR pszPath);

#endif

#endif  // PDFSETTINGS_PLATFORM_SHELL_FOLDERS_H
