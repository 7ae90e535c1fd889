#include "config/missing_folder.h"

#include <filesystem>
#include <system_error>

#include "files/native_path.h"
#include "text/utf8.h"

namespace pdfcli {

std::string MissingFolderReason(const std::string& folder) {
  namespace fs = std::filesystem;
  std::error_code error;
  if (fs::is_directory(NativePath(folder), error)) return "";
  // The deepest level that exists is where the making stopped.
  fs::path level = NativePath(folder);
  while (true) {
    const fs::file_status status = fs::status(level, error);
    if (status.type() == fs::file_type::directory) break;
    if (status.type() != fs::file_type::not_found) {
      return "'" + WithReplacements(PathText(level)) + "' " +
             (error ? "cannot be reached: " + error.message()
                    : std::string("is not a folder"));
    }
    if (!level.has_relative_path()) return "its root does not exist";
    level = level.parent_path();
  }
  // Making the level below it is what failed; trying again gives the
  // reason.
  fs::path next = NativePath(folder);
  while (next.parent_path() != level) next = next.parent_path();
  fs::create_directory(next, error);
  if (error) {
    return "cannot make '" + WithReplacements(PathText(next)) +
           "': " + error.message();
  }
  // Made now (the file system changed meanwhile): go on below it.
  return MissingFolderReason(folder);
}

}  // namespace pdfcli
