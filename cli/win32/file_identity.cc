/*
 * Describes a file by its size and last write time in nanoseconds; if either cannot be read, the
 * result is a default FileIdentity.
 */
#include <filesystem>
#include <system_error>

#include "edit/opened_file.h"

namespace pdfcli {

FileIdentity IdentityOf(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code error;
  // Through u8string, so the path is read as UTF-8, not in the ANSI code page.
  const fs::path file(std::u8string(path.begin(), path.end()));
  const std::uintmax_t size = fs::file_size(file, error);
  if (error) return {};
  const fs::file_time_type written = fs::last_write_time(file, error);
  if (error) return {};
  FileIdentity identity;
  identity.present = true;
  identity.size = size;
  identity.modified = std::chrono::duration_cast<std::chrono::nanoseconds>(
                          written.time_since_epoch())
                          .count();
  return identity;
}

}  // namespace pdfcli
