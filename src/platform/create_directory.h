// Making one folder: CreateDirectoryW.
//
// On Windows this is the system's own call. Elsewhere the seam gives it over
// mkdir with mode 0777 (the umask applies). The security attributes must be
// null (default security); others are ignored. It returns TRUE when the
// folder was made; otherwise FALSE with the thread's last error
// (platform/last_error.h): ERROR_ALREADY_EXISTS when the path exists (as a
// folder or not), ERROR_PATH_NOT_FOUND when a parent level is missing or is
// not a folder, ERROR_ACCESS_DENIED when the parent may not be written,
// ERROR_INVALID_NAME for an empty path or one that is not valid UTF-16,
// ERROR_FILENAME_EXCED_RANGE for one too long, ERROR_DISK_FULL when there is
// no room, ERROR_GEN_FAILURE otherwise. Only the last level is made.
//
// Threads: no shared state (the last error is the thread's own).
#ifndef PDFSETTINGS_PLATFORM_CREATE_DIRECTORY_H
#define PDFSETTINGS_PLATFORM_CREATE_DIRECTORY_H

#include "platform/last_error.h"
#include "platform/win_types.h"

#if !defined(_WIN32)

struct SECURITY_ATTRIBUTES {
  DWORD nLength;
  void* lpSecurityDescriptor;
  BOOL bInheritHandle;
};
using LPSECURITY_ATTRIBUTES = SECURITY_ATTRIBUTES*;

BOOL CreateDirectoryW(LPCWSTR lpPathName,
                      LPSECURITY_ATTRIBUTES lpSecurityAttributes);

#endif

#endif  // PDFSETTINGS_PLATFORM_CREATE_DIRECTORY_H
