/*
 * Clears away private folders that an interrupted writer left behind. RemoveStaleFiles walks the
 * held folder and picks entries by name, by being a real folder and by age; RemovePrivateFolder
 * then empties and removes each one. Errors are not reported: they end the walk or leave the
 * folder where it is.
 */
#include "files/stale_files.h"

#include <chrono>
#include <filesystem>
#include <system_error>
#include <vector>

#include <windows.h>

#include "files/win32/wide_path.h"
#include "files/write_limits.h"

namespace pdfcli {
namespace {

namespace fs = std::filesystem;

// A time that cannot be read counts as fresh, so the folder is kept. With a limit of one hour, 59
// minutes is kept and exactly 60 is stale.
bool IsStale(const fs::path& path) {
  std::error_code error;
  const fs::file_time_type written = fs::last_write_time(path, error);
  return !error && fs::file_time_type::clock::now() - written >= kStaleAge;
}

// A link or junction is turned down, since emptying it would delete files in some other place.
bool IsRealFolder(const fs::path& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES &&
         (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 &&
         (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0;
}

// The private folder's files, then the folder; nothing when it holds
// anything the write does not make.
void RemovePrivateFolder(const fs::path& path) {
  std::error_code error;
  // The whole folder is listed before the first deletion, so a foreign entry found last still
  // leaves the earlier ones alone.
  std::vector<fs::path> inside;
  for (fs::directory_iterator entries(path, error), end;
       !error && entries != end; entries.increment(error)) {
    const fs::path entry = entries->path();
    if (!IsPrivateFolderEntry(Utf8Path(entry.filename())) ||
        !fs::is_regular_file(fs::symlink_status(entry, error))) {
      return;
    }
    inside.push_back(entry);
  }
  // A listing that broke off may have missed a foreign entry, so nothing is deleted.
  if (error) return;
  for (const fs::path& entry : inside) fs::remove(entry, error);
  fs::remove(path, error);
}

}  // namespace

void RemoveStaleFiles(const HeldFolder& folder) {
  std::error_code error;
  for (fs::directory_iterator
           entries(fs::path(WidePath(folder.folder())), error),
       end;
       !error && entries != end; entries.increment(error)) {
    const fs::path path = entries->path();
    // The name test comes first, so other entries cost no further system calls.
    if (IsPrivateFolderName(Utf8Path(path.filename())) && IsRealFolder(path) &&
        IsStale(path)) {
      RemovePrivateFolder(path);
    }
  }
}

}  // namespace pdfcli
