#include "files/stale_files.h"

#include <chrono>
#include <filesystem>
#include <system_error>

#include "files/win32/wide_path.h"
#include "files/write_limits.h"

namespace pdfcli {
namespace {

namespace fs = std::filesystem;

// Windows gives files no owner that this program could compare with
// cheaply; a folder the user may write holds the user's own leftovers, and
// what the user may not delete stays.
bool IsStale(const fs::path& path) {
  std::error_code error;
  const fs::file_time_type written = fs::last_write_time(path, error);
  return !error && fs::file_time_type::clock::now() - written >= kStaleAge;
}

}  // namespace

void RemoveStaleFiles(const std::string& folder) {
  std::error_code error;
  for (fs::directory_iterator entries(fs::path(WidePath(folder)), error), end;
       !error && entries != end; entries.increment(error)) {
    const fs::path path = entries->path();
    const std::string name = Utf8Path(path.filename());
    const fs::file_status status = fs::symlink_status(path, error);
    if (error) return;
    if (IsTemporaryFileName(name) && fs::is_regular_file(status) &&
        IsStale(path)) {
      fs::remove(path, error);
    } else if (IsPrivateFolderName(name) && fs::is_directory(status) &&
               IsStale(path)) {
      for (fs::directory_iterator inside(path, error), last;
           !error && inside != last; inside.increment(error)) {
        if (fs::is_regular_file(fs::symlink_status(inside->path(), error))) {
          fs::remove(inside->path(), error);
        }
      }
      fs::remove(path, error);
    }
    error.clear();
  }
}

}  // namespace pdfcli
