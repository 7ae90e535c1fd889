/*
 * Reads a whole regular file of limited size into the caller's buffer. Open keeps the descriptor
 * and the size it found; ReadInto relies on both, so it needs a successful Open first and a
 * destination of at least that size. Close resets both and does nothing more when no file is open.
 */
#include "platform/regular_file_reader.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cstdint>

#include "platform/posix/native_path.h"
#include "platform/posix/system_calls.h"

namespace platform {

RegularFileReader::~RegularFileReader() { Close(); }

bool RegularFileReader::Open(const WCHAR* path, std::size_t max_size) noexcept {
  Close();
  posix::NativePath native(path);
  if (!native.Ok()) return false;
  // Without O_NONBLOCK, opening a FIFO would wait for a writer.
  int fd = posix::sys::Open(native.Get(),
                            O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return false;
  handle_ = fd;
  struct stat info;
  // Asks the open descriptor rather than the path, so the checks hold for the very file that will
  // be read.
  if (posix::sys::Fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) ||
      info.st_size < 0 ||
      static_cast<std::uintmax_t>(info.st_size) > max_size) {
    Close();
    return false;
  }
  size_ = static_cast<std::size_t>(info.st_size);
  return true;
}

bool RegularFileReader::ReadInto(void* destination) noexcept {
  if (handle_ < 0) return false;
  int fd = static_cast<int>(handle_);
  auto* bytes = static_cast<unsigned char*>(destination);
  std::size_t done = 0;
  while (done < size_) {
    ssize_t result = posix::sys::Read(fd, bytes + done, size_ - done);
    if (result <= 0) return false;
    done += static_cast<std::size_t>(result);
  }
  return true;
}

void RegularFileReader::Close() noexcept {
  if (handle_ >= 0) posix::sys::Close(static_cast<int>(handle_));
  handle_ = -1;
  size_ = 0;
}

}  // namespace platform
