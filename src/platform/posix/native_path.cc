/*
 * Converts UTF-16 paths into a fixed buffer inside the object, recording refusals as errno values,
 * and splits a converted path at its last "/".
 */
#include "platform/posix/native_path.h"

#include <cerrno>
#include <cstring>

#include "platform/posix/utf16.h"

namespace platform::posix {

NativePath::NativePath(const char16_t* path) noexcept {
  bytes_[0] = '\0';
  if (path == nullptr || path[0] == u'\0') {
    error_ = ENOENT;
    return;
  }
  std::size_t units = 0;
  while (path[units] != u'\0') ++units;
  // The returned length can exceed the room offered, which is how a path that is too long shows
  // below. One byte is held back for the terminator.
  std::size_t length =
      Utf16ToUtf8(path, units, bytes_, sizeof bytes_ - 1, BadUnits::kRefuse);
  if (length == kRefused) {
    bytes_[0] = '\0';
    error_ = EILSEQ;
    return;
  }
  if (length > sizeof bytes_ - 1) {
    bytes_[0] = '\0';
    error_ = ENAMETOOLONG;
    return;
  }
  bytes_[length] = '\0';
  length_ = length;
}

const char* SplitFolder(const char* path, char* folder) noexcept {
  const char* slash = std::strrchr(path, '/');
  if (slash == nullptr) {
    std::strcpy(folder, ".");
    return path;
  }
  // "/a" keeps its single "/" as the folder; "/etc/a" gives length 4, "/etc".
  std::size_t length =
      slash == path ? 1 : static_cast<std::size_t>(slash - path);
  std::memcpy(folder, path, length);
  folder[length] = '\0';
  return slash + 1;
}

}  // namespace platform::posix
