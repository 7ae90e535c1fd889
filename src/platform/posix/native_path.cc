#include "platform/posix/native_path.h"

#include <cerrno>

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

}  // namespace platform::posix
