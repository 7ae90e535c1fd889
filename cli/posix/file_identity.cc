/*
 * Takes a file's identity from stat, which follows links; a failed stat gives a default
 * FileIdentity. Times become single nanosecond counts: 2 s and 5 ns give 2000000005.
 */
#include <sys/stat.h>

#include "edit/opened_file.h"

namespace pdfcli {

FileIdentity IdentityOf(const std::string& path) {
  struct stat status {};
  if (stat(path.c_str(), &status) != 0) return {};
  constexpr std::int64_t kBillion = 1000000000;
  return {true,
          static_cast<std::uint64_t>(status.st_dev),
          static_cast<std::uint64_t>(status.st_ino),
          static_cast<std::uint64_t>(status.st_size),
          status.st_mtim.tv_sec * kBillion + status.st_mtim.tv_nsec,
          status.st_ctim.tv_sec * kBillion + status.st_ctim.tv_nsec};
}

}  // namespace pdfcli
