/*
 * Implements the Win32 file search calls over POSIX folders. FindFirstFileW looks only at the
 * path's last level: with a wildcard, the folder is read at once into a sorted list of matching
 * names, otherwise the one path is looked up. The handle is a pointer to a heap-allocated Search,
 * which FindNextFileW advances and FindClose frees. Names are fixed at the start, but each entry's
 * size, times and attributes are read only when the search reaches it. The search has no lock, so
 * calls on one handle must not overlap.
 */
#include "platform/file_search.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "platform/posix/error_codes.h"
#include "platform/posix/file_time.h"
#include "platform/posix/native_path.h"
#include "platform/posix/system_calls.h"
#include "platform/posix/utf16.h"

namespace {

namespace posix = platform::posix;
namespace sys = platform::posix::sys;

// One search: for a pattern, the open folder and its matching names in byte
// order, of which next is the one the search reaches next; for a plain path
// no names (the path's own entry was given at the start).
struct Search {
  // Owned by the search and kept open until FindClose, because entries are looked up relative to
  // it. Null marks a plain-path search.
  DIR* folder = nullptr;
  std::vector<std::string> names;
  std::size_t next = 0;
};

char AsciiLower(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// The byte after the UTF-8 character at text (which is well formed).
const char* NextCharacter(const char* text) {
  // Steps over the lead byte, then over continuation bytes, whose top bits are 10. The terminating
  // zero is not one, so the walk stops there at the latest.
  ++text;
  while ((static_cast<unsigned char>(*text) & 0xC0) == 0x80) ++text;
  return text;
}

// Whether name matches pattern: "*" any run of characters, "?" one
// character, other characters equal without regard to ASCII case.
bool Matches(const char* pattern, const char* name) {
  // The place to return to after a mismatch: the pattern just after the latest "*", and the name
  // position where the text after that star was last tried. Earlier stars need no record, since
  // the latest one can absorb whatever they could.
  const char* star_pattern = nullptr;
  const char* star_name = nullptr;
  while (*name != '\0') {
    if (*pattern == '?') {
      ++pattern;
      name = NextCharacter(name);
    } else if (*pattern == '*') {
      // The star first stands for an empty run; it grows only when what follows fails to match.
      star_pattern = ++pattern;
      star_name = name;
    } else if (*pattern != '\0' && AsciiLower(*pattern) == AsciiLower(*name)) {
      ++pattern;
      ++name;
    } else if (star_pattern != nullptr) {
      // Lets the star take one more whole character and tries again. With "*.reg" and "a.b.reg",
      // the try at ".b.reg" fails on "b", the star grows to "a.b", and ".reg" then matches.
      pattern = star_pattern;
      star_name = NextCharacter(star_name);
      name = star_name;
    } else {
      return false;
    }
  }
  while (*pattern == '*') ++pattern;
  // The name is used up, so whatever is left of the pattern after its stars would need a character
  // that is not there.
  return *pattern == '\0';
}

bool HasWildcard(const char* text) {
  return std::strpbrk(text, "*?") != nullptr;
}

HANDLE Fail(DWORD error) {
  SetLastError(error);
  return INVALID_HANDLE_VALUE;
}

// Fills data from name and the entry's stat information; false when the
// entry cannot be given (its name does not fit, its time has no FILETIME).
bool Describe(const char* name, const struct stat& info,
              WIN32_FIND_DATAW* data) {
  // Built aside and copied at the end, so a refused entry leaves the caller's data untouched.
  WIN32_FIND_DATAW found = {};
  if (!posix::FileTimeFromUnixTime(info.st_mtim.tv_sec, info.st_mtim.tv_nsec,
                                   &found.ftLastWriteTime)) {
    return false;
  }
  if (!posix::FileTimeFromUnixTime(info.st_atim.tv_sec, info.st_atim.tv_nsec,
                                   &found.ftLastAccessTime)) {
    // An access time out of range is given as zero and the entry is kept; only the write time is
    // required.
    found.ftLastAccessTime = {};
  }
  std::size_t units =
      posix::Utf8ToUtf16(name, std::strlen(name), found.cFileName, MAX_PATH - 1,
                         posix::BadUnits::kRefuse);
  // A count above the room offered means the name was too long. One unit is held back for the
  // terminator.
  if (units == posix::kRefused || units > MAX_PATH - 1) return false;
  found.cFileName[units] = u'\0';
  if (S_ISDIR(info.st_mode)) {
    found.dwFileAttributes |= FILE_ATTRIBUTE_DIRECTORY;
  }
  // Read-only means that no write bit is set for owner, group or others; whether this process may
  // write is not asked.
  if ((info.st_mode & 0222) == 0) {
    found.dwFileAttributes |= FILE_ATTRIBUTE_READONLY;
  }
  // FILE_ATTRIBUTE_NORMAL is valid only on its own, so it is set when no other attribute applies.
  if (found.dwFileAttributes == 0) {
    found.dwFileAttributes = FILE_ATTRIBUTE_NORMAL;
  }
  auto size = static_cast<std::uint64_t>(info.st_size);
  // A size of 5 GiB (0x140000000) gives high 1 and low 0x40000000.
  found.nFileSizeHigh = static_cast<DWORD>(size >> 32);
  found.nFileSizeLow = static_cast<DWORD>(size & 0xFFFFFFFFu);
  *data = found;
  return true;
}

// Gives the next name of the search that can be looked at; false when none
// is left.
bool NextEntry(Search* search, WIN32_FIND_DATAW* data) {
  while (search->next < search->names.size()) {
    // next moves on before the entry is examined, so one that fails is skipped for good and cannot
    // stall the search.
    const std::string& name = search->names[search->next++];
    struct stat info;
    // A file may have vanished since the names were read; it is passed over without an error.
    // Looking it up through the open folder keeps this right even if the folder is renamed
    // meanwhile.
    if (sys::StatAt(dirfd(search->folder), name.c_str(), &info) == 0 &&
        Describe(name.c_str(), info, data)) {
      return true;
    }
  }
  return false;
}

HANDLE FindPath(const char* path, WIN32_FIND_DATAW* data) {
  const char* slash = std::strrchr(path, '/');
  const char* name = slash == nullptr ? path : slash + 1;
  // A path that ends in "/" has no last level to report as the name.
  if (*name == '\0') return Fail(ERROR_FILE_NOT_FOUND);
  struct stat info;
  if (sys::Stat(path, &info) != 0) {
    return Fail(errno == ENOENT ? ERROR_FILE_NOT_FOUND
                                : posix::WindowsErrorFromErrno(errno));
  }
  if (!Describe(name, info, data)) return Fail(ERROR_INVALID_DATA);
  // The only entry is already in data. The Search keeps its null folder, which makes FindNextFileW
  // report ERROR_NO_MORE_FILES at once.
  Search* search = new (std::nothrow) Search;
  if (search == nullptr) return Fail(ERROR_NOT_ENOUGH_MEMORY);
  return search;
}

// Reads the folder's names that match pattern into search, sorted.
DWORD ReadNames(const char* pattern, Search* search) {
  for (;;) {
    struct dirent* entry = sys::ReadDirectory(search->folder);
    if (entry == nullptr) {
      // A null entry means either the end or a failure, and errno tells which.
      if (errno != 0) return posix::WindowsErrorFromErrno(errno);
      break;
    }
    const char* name = entry->d_name;
    if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) continue;
    // Matches steps through names by whole characters and relies on well-formed UTF-8.
    if (!posix::IsValidUtf8(name, std::strlen(name))) continue;
    if (!Matches(pattern, name)) continue;
    search->names.emplace_back(name);
  }
  std::sort(search->names.begin(), search->names.end());
  return ERROR_SUCCESS;
}

HANDLE FindPattern(const char* path, WIN32_FIND_DATAW* data) {
  char folder[PATH_MAX];
  const char* pattern = posix::SplitFolder(path, folder);
  Search* search = new (std::nothrow) Search;
  if (search == nullptr) return Fail(ERROR_NOT_ENOUGH_MEMORY);
  search->folder = sys::OpenDirectory(folder);
  if (search->folder == nullptr) {
    // The error is taken before the delete, which could change errno. A missing folder is reported
    // differently from a folder without matches.
    DWORD error = errno == ENOENT ? ERROR_PATH_NOT_FOUND
                                  : posix::WindowsErrorFromErrno(errno);
    delete search;
    return Fail(error);
  }
  DWORD error;
  // Adding names can throw. Catching it here lets the cleanup below run, as search is a plain
  // pointer that nothing else would free.
  try {
    error = ReadNames(pattern, search);
  } catch (const std::bad_alloc&) {
    error = ERROR_NOT_ENOUGH_MEMORY;
  }
  if (error == ERROR_SUCCESS && !NextEntry(search, data)) {
    error = ERROR_FILE_NOT_FOUND;
  }
  if (error != ERROR_SUCCESS) {
    // Closes the folder as well as freeing the search, so a plain delete would not do here.
    FindClose(search);
    return Fail(error);
  }
  return search;
}

}  // namespace

HANDLE FindFirstFileW(LPCWSTR lpFileName, LPWIN32_FIND_DATAW lpFindFileData) {
  if (lpFindFileData == nullptr) return Fail(ERROR_INVALID_PARAMETER);
  posix::NativePath native(lpFileName);
  if (!native.Ok()) {
    return Fail(native.Error() == ENOENT
                    ? ERROR_FILE_NOT_FOUND
                    : posix::WindowsErrorFromErrno(native.Error()));
  }
  const char* path = native.Get();
  const char* slash = std::strrchr(path, '/');
  const char* last_level = slash == nullptr ? path : slash + 1;
  return HasWildcard(last_level) ? FindPattern(path, lpFindFileData)
                                 : FindPath(path, lpFindFileData);
}

BOOL FindNextFileW(HANDLE hFindFile, LPWIN32_FIND_DATAW lpFindFileData) {
  if (hFindFile == nullptr || hFindFile == INVALID_HANDLE_VALUE) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (lpFindFileData == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  auto* search = static_cast<Search*>(hFindFile);
  // Reaching the end does not free the search; the caller must still pass the handle to FindClose.
  if (search->folder == nullptr || !NextEntry(search, lpFindFileData)) {
    SetLastError(ERROR_NO_MORE_FILES);
    return FALSE;
  }
  return TRUE;
}

BOOL FindClose(HANDLE hFindFile) {
  if (hFindFile == nullptr || hFindFile == INVALID_HANDLE_VALUE) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  auto* search = static_cast<Search*>(hFindFile);
  if (search->folder != nullptr) sys::CloseDirectory(search->folder);
  delete search;
  return TRUE;
}
