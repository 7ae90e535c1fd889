#include "files/folder_lock.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstring>
#include <filesystem>
#include <thread>

#include "errors/command_error.h"
#include "files/shown_path.h"
#include "files/write_limits.h"

namespace pdfcli {
namespace {

constexpr auto kRetryPause = std::chrono::milliseconds(10);

std::string LockPath(const std::string& folder) {
  return folder + (folder.ends_with('/') ? "" : "/") + kLockFileName;
}

// The folder's lock file, opened without following a link and without
// waiting on whatever stands there; -1 when there is none and none can be
// made.
int OpenLockFile(const std::string& folder) {
  const int directory =
      open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (directory < 0) return -1;
  constexpr int kFlags = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
  int fd = openat(directory, kLockFileName, O_RDWR | O_CREAT | kFlags, 0666);
  if (fd < 0 && (errno == EACCES || errno == EPERM || errno == EROFS)) {
    // A folder the user may not write: another user's lock file can still
    // be locked through a handle for reading.
    fd = openat(directory, kLockFileName, O_RDONLY | kFlags);
  }
  const int reason = errno;
  close(directory);
  if (fd >= 0) return fd;
  if (reason == ELOOP) {
    throw Failure("the lock file " + Shown(LockPath(folder)) +
                  " is a symbolic link, which pdfsettings does not follow.\n"
                  "Remove the link and try again.");
  }
  if (reason == ENOENT || reason == EACCES || reason == EPERM ||
      reason == EROFS) {
    return -1;
  }
  throw Failure("cannot open the lock file " + Shown(LockPath(folder)) + ": " +
                std::strerror(reason) + ".");
}

}  // namespace

std::string ReplacementFolder(const std::string& path) {
  namespace fs = std::filesystem;
  char resolved[PATH_MAX];
  std::string file = path;
  if (realpath(path.c_str(), resolved) != nullptr) file = resolved;
  std::string folder = fs::path(file).parent_path().string();
  return folder.empty() ? "." : folder;
}

bool FindFolderKey(const std::string& folder, FolderKey* key) {
  struct stat status {};
  if (stat(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode))
    return false;
  key->device = static_cast<std::uint64_t>(status.st_dev);
  key->inode = static_cast<std::uint64_t>(status.st_ino);
  return true;
}

FolderLock::FolderLock(const std::string& folder, const std::string& file,
                       std::chrono::milliseconds wait)
    : handle_(OpenLockFile(folder)) {
  if (handle_ < 0) return;
  const int fd = static_cast<int>(handle_);
  struct stat status {};
  if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    close(fd);
    handle_ = -1;
    throw Failure("the lock file " + Shown(LockPath(folder)) +
                  " is not a regular file.\nRemove it and try again.");
  }
  const auto deadline = std::chrono::steady_clock::now() + wait;
  while (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int reason = errno;
    if (reason != EWOULDBLOCK && reason != EINTR) {
      close(fd);
      handle_ = -1;
      throw Failure("cannot lock " + Shown(LockPath(folder)) + ": " +
                    std::strerror(reason) + "; nothing was written.");
    }
    if (std::chrono::steady_clock::now() >= deadline) {
      close(fd);
      handle_ = -1;
      throw Failure(Shown(file) +
                    " is being changed by another pdfsettings; try again");
    }
    std::this_thread::sleep_for(kRetryPause);
  }
}

FolderLock::FolderLock(FolderLock&& other) noexcept : handle_(other.handle_) {
  other.handle_ = -1;
}

FolderLock::~FolderLock() {
  if (handle_ >= 0) close(static_cast<int>(handle_));
}

bool FolderLock::held() const { return handle_ >= 0; }

}  // namespace pdfcli
