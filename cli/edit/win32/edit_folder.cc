/*
 * Makes a randomly named folder under the temporary folder and removes it with its contents when
 * the EditFolder goes, unless Keep was called first. Make sweeps out day-old folders of the same
 * name pattern before it tries new names. Paths are held as UTF-8 bytes and become filesystem
 * paths again through char8_t text.
 */
#include "edit/edit_folder.h"

#include <windows.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <system_error>
#include <vector>

#include "errors/command_error.h"

namespace pdfcli {
namespace {

std::string ToUtf8(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

// The user's own copy folders older than a day.
void RemoveLeftovers(const std::filesystem::path& base) {
  namespace fs = std::filesystem;
  std::error_code error;
  // Matches are gathered first and removed after the walk, so the iterator does not step through a
  // folder that is losing entries.
  std::vector<fs::path> old;
  for (fs::directory_iterator entries(base, error), end;
       !error && entries != end; entries.increment(error)) {
    const fs::path path = entries->path();
    const DWORD attributes = GetFileAttributesW(path.c_str());
    // A link or junction with a matching name is a reparse point and is left alone.
    if (!ToUtf8(path.filename()).starts_with("pdfsettings-edit-") ||
        attributes == INVALID_FILE_ATTRIBUTES ||
        (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0 ||
        (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
      continue;
    }
    // Kept apart from error, which the loop tests: one unreadable time skips that folder without
    // ending the walk.
    std::error_code timeError;
    const fs::file_time_type written = fs::last_write_time(path, timeError);
    if (!timeError &&
        fs::file_time_type::clock::now() - written >= std::chrono::hours(24)) {
      old.push_back(path);
    }
  }
  for (const fs::path& path : old) fs::remove_all(path, error);
}

}  // namespace

EditFolder EditFolder::Make() {
  namespace fs = std::filesystem;
  std::error_code error;
  const fs::path base = fs::temp_directory_path(error);
  if (error) {
    throw Failure("cannot find the temporary folder: " + error.message());
  }
  RemoveLeftovers(base);
  std::random_device random;
  for (int attempt = 0; attempt < 100; ++attempt) {
    const fs::path folder =
        base / ("pdfsettings-edit-" + std::to_string(random()));
    // A new folder gets the security of the user's own temporary folder.
    if (CreateDirectoryW(folder.wstring().c_str(), nullptr)) {
      return EditFolder(ToUtf8(folder));
    }
    // Only a taken name is worth another random number; other failures would most likely repeat.
    if (GetLastError() != ERROR_ALREADY_EXISTS) break;
  }
  throw Failure("cannot make a private folder for the edited copy in " +
                ToUtf8(base) + ".\nSet TMP to a folder you may write.");
}

// An empty path_ tells the destructor to remove nothing.
void EditFolder::Keep() { path_.clear(); }

EditFolder::~EditFolder() {
  if (path_.empty()) return;
  std::error_code ignored;
  std::filesystem::remove_all(
      std::filesystem::path(std::u8string(path_.begin(), path_.end())),
      ignored);
}

}  // namespace pdfcli
