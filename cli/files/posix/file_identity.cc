/*
 * Identifies a file by device, inode, size and two timestamps. All come from one fstat on an open
 * descriptor, so they describe a single file even if the path is replaced meanwhile.
 */
#include "files/file_identity.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pdfcli {
namespace {

std::int64_t Nanoseconds(const timespec& time) {
  // The cast comes first so that the product is computed in 64 bits: 2 s and 5 ns give 2000000005.
  return static_cast<std::int64_t>(time.tv_sec) * 1000000000 + time.tv_nsec;
}

}  // namespace

std::optional<FileIdentity> FindIdentity(const std::string& path) {
  // O_NONBLOCK: a FIFO at path must not hold the program up.
  const int fd =
      open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat status {};
  const bool known = fstat(fd, &status) == 0;
  close(fd);
  if (!known) return std::nullopt;
  FileIdentity identity;
  identity.device = static_cast<std::uint64_t>(status.st_dev);
  identity.inode = static_cast<std::uint64_t>(status.st_ino);
  identity.size = static_cast<std::uint64_t>(status.st_size);
  identity.modified = Nanoseconds(status.st_mtim);
  identity.changed = Nanoseconds(status.st_ctim);
  return identity;
}

}  // namespace pdfcli
