// A terminated UTF-16 path as the terminated UTF-8 path a POSIX call takes,
// and the folder part of such a path.
//
// The conversion refuses bad units (a lone surrogate): such a path names no
// file. The result lives inside the object (PATH_MAX bytes), so making one
// allocates nothing; a path that does not fit is refused as the system
// would refuse it.
//
// Threads: a value; no shared state.
#ifndef PDFSETTINGS_PLATFORM_POSIX_NATIVE_PATH_H
#define PDFSETTINGS_PLATFORM_POSIX_NATIVE_PATH_H

#include <climits>
#include <cstddef>

namespace platform::posix {

class NativePath {
 public:
  // A null path is refused like an empty one (ENOENT).
  explicit NativePath(const char16_t* path) noexcept;
  NativePath(const NativePath&) = delete;
  NativePath& operator=(const NativePath&) = delete;

  // 0 when the path converted; otherwise the errno a POSIX call would give:
  // ENOENT for the empty path, EILSEQ for one that is not valid UTF-16,
  // ENAMETOOLONG for one longer than PATH_MAX - 1 bytes.
  int Error() const noexcept { return error_; }
  bool Ok() const noexcept { return error_ == 0; }

  // The terminated UTF-8 path; "" when not Ok().
  const char* Get() const noexcept { return bytes_; }
  std::size_t Length() const noexcept { return length_; }

 private:
  char bytes_[PATH_MAX];
  std::size_t length_ = 0;
  int error_ = 0;
};

// The folder of a terminated path shorter than PATH_MAX, written into
// folder (PATH_MAX bytes): "." for a path without "/", "/" for one in the
// root folder. Answers where the path's last level begins.
const char* SplitFolder(const char* path, char* folder) noexcept;

}  // namespace platform::posix

#endif  // PDFSETTINGS_PLATFORM_POSIX_NATIVE_PATH_H
