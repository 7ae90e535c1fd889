// File search: FindFirstFileW, FindNextFileW and FindClose over
// WIN32_FIND_DATAW.
//
// On Windows these are the system's own calls. Elsewhere the seam gives the
// two uses the component makes of them:
// - A plain path (no "*" or "?" in its last level) finds that path itself,
//   following symbolic links: a file or a folder gives its own entry (a
//   folder its own last-write time, as on Windows). A path that does not
//   exist, is empty, ends in "/" or is not valid UTF-16 cannot be searched.
// - A pattern "<folder>/<name pattern>" (no folder part means the current
//   folder) finds the folder's entries whose names match the pattern, where
//   "*" stands for any run of characters and "?" for one, letters compared
//   without regard to ASCII case. The folder's names are read and sorted in
//   byte order when the search starts, so the order is stable; "." and ".."
//   are never found, nor names that are not valid UTF-8. Each name is then
//   looked at (stat, symbolic links followed) as the search reaches it: an
//   entry that cannot be looked at (a dangling link, a file gone since) is
//   passed over, as is one whose last-write time has no FILETIME.
//   Folders are found like files, with FILE_ATTRIBUTE_DIRECTORY, for the
//   caller to walk or pass over.
// The data of a found entry: cFileName is its name (the last level of a
// plain path), terminated; dwFileAttributes has FILE_ATTRIBUTE_DIRECTORY
// for a folder and FILE_ATTRIBUTE_READONLY when the entry has no write
// permission bit at all ((mode & 0222) == 0: a permission bit, not whether
// this process could write, which root always could), or else just
// FILE_ATTRIBUTE_NORMAL; ftLastWriteTime and ftLastAccessTime are the
// modification and access times as FILETIME values; ftCreationTime is zero;
// the size is the entry's size in bytes.
//
// FindFirstFileW returns INVALID_HANDLE_VALUE when the search cannot start
// or finds nothing, with the thread's last error (platform/last_error.h):
// ERROR_FILE_NOT_FOUND (nothing found), ERROR_PATH_NOT_FOUND (no such
// folder), ERROR_ACCESS_DENIED, ERROR_INVALID_NAME (a path that is not valid
// UTF-16), ERROR_INVALID_DATA (a plain path whose last-write time has no
// FILETIME), ERROR_NOT_ENOUGH_MEMORY. FindNextFileW returns FALSE with
// ERROR_NO_MORE_FILES after the last entry. FindClose ends a search and
// frees what it holds; FALSE with ERROR_INVALID_HANDLE for
// INVALID_HANDLE_VALUE or null.
//
// Ownership: the caller owns a handle FindFirstFileW returns until it hands
// it to FindClose; every handle must be closed exactly once.
// Threads: a search handle is used by one thread at a time; separate
// searches share nothing.
#ifndef PDFSETTINGS_PLATFORM_FILE_SEARCH_H
#define PDFSETTINGS_PLATFORM_FILE_SEARCH_H

#include "platform/last_error.h"
#include "platform/win_types.h"

#if !defined(_WIN32)

struct WIN32_FIND_DATAW {
  DWORD dwFileAttributes;
  FILETIME ftCreationTime;
  FILETIME ftLastAccessTime;
  FILETIME ftLastWriteTime;
  DWORD nFileSizeHigh;
  DWORD nFileSizeLow;
  DWORD dwReserved0;
  DWORD dwReserved1;
  WCHAR cFileName[MAX_PATH];
  WCHAR cAlternateFileName[14];
};
using LPWIN32_FIND_DATAW = WIN32_FIND_DATAW*;

HANDLE FindFirstFileW(LPCWSTR lpFileName, LPWIN32_FIND_DATAW lpFindFileData);
BOOL FindNextFileW(HANDLE hFindFile, LPWIN32_FIND_DATAW lpFindFileData);
BOOL FindClose(HANDLE hFindFile);

#endif

#endif  // PDFSETTINGS_PLATFORM_FILE_SEARCH_H
