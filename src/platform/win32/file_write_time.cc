/*
 * Takes the last write time from the directory entry, without opening the file; on failure
 * *written stays untouched.
 */
#include "platform/file_write_time.h"

#include "platform/file_search.h"

namespace platform {

bool GetFileWriteTime(const WCHAR* path, FILETIME* written) noexcept {
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW(path, &found);
  if (search == INVALID_HANDLE_VALUE) return false;
  *written = found.ftLastWriteTime;
  FindClose(search);
  return true;
}

}  // namespace platform
