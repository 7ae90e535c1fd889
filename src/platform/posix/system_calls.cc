/*
 * Passes file operations to the POSIX calls, after asking IoCallFails whether the call is to fail
 * instead. An injected failure returns the call's usual error value with errno set, so callers
 * handle it like a real one. Opening, reading, writing, syncing and making a temporary file are
 * repeated when a signal interrupts them; the other calls are made once.
 */
#include "platform/posix/system_calls.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/io_faults.h"

namespace platform::posix::sys {
namespace {

// True, with errno set, when the named call must fail now.
bool Injected(IoCall call) noexcept {
  int error = 0;
  if (!IoCallFails(call, &error)) return false;
  errno = error;
  return true;
}

}  // namespace

int Open(const char* path, int flags, mode_t mode) noexcept {
  if (Injected(IoCall::kOpen)) return -1;
  int fd;
  // The fault is asked for once, before the loop, so an injected EINTR reaches the caller and is
  // not retried.
  do {
    fd = ::open(path, flags, mode);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

// May give fewer bytes than asked for, and 0 at the end of the file, so a caller wanting a full
// count has to loop.
ssize_t Read(int fd, void* bytes, std::size_t count) noexcept {
  if (Injected(IoCall::kRead)) return -1;
  ssize_t result;
  do {
    result = ::read(fd, bytes, count);
  } while (result < 0 && errno == EINTR);
  return result;
}

ssize_t Write(int fd, const void* bytes, std::size_t count) noexcept {
  if (Injected(IoCall::kWrite)) return -1;
  ssize_t result;
  do {
    result = ::write(fd, bytes, count);
  } while (result < 0 && errno == EINTR);
  return result;
}

off_t Seek(int fd, off_t offset, int whence) noexcept {
  if (Injected(IoCall::kSeek)) return -1;
  return ::lseek(fd, offset, whence);
}

off_t Tell(int fd) noexcept {
  if (Injected(IoCall::kTell)) return -1;
  // Moving by 0 from the current position reports the offset without changing it.
  return ::lseek(fd, 0, SEEK_CUR);
}

int Fstat(int fd, struct stat* info) noexcept {
  if (Injected(IoCall::kFstat)) return -1;
  return ::fstat(fd, info);
}

int Stat(const char* path, struct stat* info) noexcept {
  if (Injected(IoCall::kStat)) return -1;
  return ::stat(path, info);
}

// Does not follow a link at the end of the path, unlike Stat. The two share one kind of fault with
// StatAt.
int LinkStat(const char* path, struct stat* info) noexcept {
  if (Injected(IoCall::kStat)) return -1;
  return ::lstat(path, info);
}

int StatAt(int folder_fd, const char* name, struct stat* info) noexcept {
  if (Injected(IoCall::kStat)) return -1;
  return ::fstatat(folder_fd, name, info, 0);
}

int Access(const char* path, int mode) noexcept {
  if (Injected(IoCall::kAccess)) return -1;
  return ::access(path, mode);
}

int MakeTemporary(char* name_template, int suffix_length, int flags) noexcept {
  if (Injected(IoCall::kMakeTemporary)) return -1;
  int fd;
  do {
    // Writes the chosen name over the six X characters before the suffix, so name_template must be
    // writable and holds the new file's name afterwards.
    fd = ::mkostemps(name_template, suffix_length, flags);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

int Fsync(int fd) noexcept {
  if (Injected(IoCall::kFsync)) return -1;
  int result;
  do {
    result = ::fsync(fd);
  } while (result < 0 && errno == EINTR);
  return result;
}

int Close(int fd) noexcept {
  if (Injected(IoCall::kClose)) {
    // The descriptor is released all the same, as Linux does on a failing
    // close, so an injected failure never leaks it.
    int error = errno;
    ::close(fd);
    errno = error;
    return -1;
  }
  // Not repeated on EINTR: Linux has released the descriptor by then, and a second close could hit
  // one that another thread has just been given.
  return ::close(fd);
}

int Rename(const char* from, const char* to) noexcept {
  if (Injected(IoCall::kRename)) return -1;
  return ::rename(from, to);
}

int Unlink(const char* path) noexcept {
  if (Injected(IoCall::kUnlink)) return -1;
  return ::unlink(path);
}

char* ResolvePath(const char* path, char* resolved) noexcept {
  if (Injected(IoCall::kResolvePath)) return nullptr;
  return ::realpath(path, resolved);
}

DIR* OpenDirectory(const char* path) noexcept {
  if (Injected(IoCall::kOpenDirectory)) return nullptr;
  return ::opendir(path);
}

struct dirent* ReadDirectory(DIR* folder) noexcept {
  if (Injected(IoCall::kReadDirectory)) return nullptr;
  // A null result means either the end of the folder or an error; clearing errno first lets the
  // caller tell them apart.
  errno = 0;
  return ::readdir(folder);
}

int CloseDirectory(DIR* folder) noexcept {
  if (Injected(IoCall::kClose)) {
    int error = errno;
    ::closedir(folder);
    // closedir may change errno, and the caller must see the injected error.
    errno = error;
    return -1;
  }
  return ::closedir(folder);
}

int MakeDirectory(const char* path, mode_t mode) noexcept {
  if (Injected(IoCall::kMakeDirectory)) return -1;
  return ::mkdir(path, mode);
}

int ChangeMode(int fd, mode_t mode) noexcept {
  if (Injected(IoCall::kChangeMode)) return -1;
  // Unlike the mode given to mkdir, this one is not reduced by the umask.
  return ::fchmod(fd, mode);
}

int ChangeOwner(int fd, uid_t owner, gid_t group) noexcept {
  if (Injected(IoCall::kChangeOwner)) return -1;
  return ::fchown(fd, owner, group);
}

}  // namespace platform::posix::sys
