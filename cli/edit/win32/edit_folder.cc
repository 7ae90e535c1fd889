#include "edit/edit_folder.h"

#include <windows.h>

#include <filesystem>
#include <random>
#include <system_error>

#include "errors/command_error.h"

namespace pdfcli {
namespace {

std::string ToUtf8(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

}  // namespace

EditFolder EditFolder::Make() {
  namespace fs = std::filesystem;
  std::error_code error;
  const fs::path base = fs::temp_directory_path(error);
  if (error) {
    throw Failure("cannot find the temporary folder: " + error.message());
  }
  std::random_device random;
  for (int attempt = 0; attempt < 100; ++attempt) {
    const fs::path folder =
        base / ("pdfsettings-edit-" + std::to_string(random()));
    // A new folder gets the security of the user's own temporary folder.
    if (CreateDirectoryW(folder.wstring().c_str(), nullptr)) {
      return EditFolder(ToUtf8(folder));
    }
    if (GetLastError() != ERROR_ALREADY_EXISTS) break;
  }
  throw Failure("cannot make a private folder for the edited copy in " +
                ToUtf8(base) + ".\nSet TMP to a folder you may write.");
}

EditFolder::~EditFolder() {
  if (path_.empty()) return;
  std::error_code ignored;
  std::filesystem::remove_all(
      std::filesystem::path(std::u8string(path_.begin(), path_.end())),
      ignored);
}

}  // namespace pdfcli
