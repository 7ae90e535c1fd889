#include "platform/safe_file_replace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>

#include "platform/posix/native_path.h"
#include "platform/posix/system_calls.h"

namespace platform {
namespace {

namespace sys = posix::sys;

// The temporary file's name within the target's folder: hidden, and ending
// in ".tmp" so that it never matches "*.joboptions" in any letter case.
constexpr char kTemporaryName[] = ".pdfsettings-XXXXXX.tmp";
constexpr int kTemporarySuffixLength = 4;  // ".tmp"

// The process's umask, read without changing it (umask() would change it
// for every thread for a moment); 022 when it cannot be read.
mode_t CurrentUmask() {
  constexpr mode_t kFallback = 022;
  int fd = sys::Open("/proc/self/status", O_RDONLY | O_CLOEXEC);
  if (fd < 0) return kFallback;
  char text[4096];
  std::size_t length = 0;
  for (;;) {
    ssize_t got = sys::Read(fd, text + length, sizeof text - 1 - length);
    if (got <= 0) break;
    length += static_cast<std::size_t>(got);
    if (length == sizeof text - 1) break;
  }
  sys::Close(fd);
  text[length] = '\0';
  const char* line = std::strstr(text, "\nUmask:");
  if (line == nullptr) return kFallback;
  const char* digit = line + std::strlen("\nUmask:");
  while (*digit == ' ' || *digit == '\t') ++digit;
  mode_t mask = 0;
  int digits = 0;
  for (; *digit >= '0' && *digit <= '7'; ++digit, ++digits) {
    mask = static_cast<mode_t>((mask << 3) | static_cast<mode_t>(*digit - '0'));
  }
  return digits > 0 ? (mask & 0777) : kFallback;
}

// The file to replace: the path itself, or the file a symbolic link at the
// path points to. exists tells whether it is there; existing then holds its
// stat information, the target having been found writable and regular.
struct Target {
  char path[PATH_MAX];
  bool exists = false;
  struct stat existing = {};
};

bool CopyPath(const char* from, char* to) {
  std::size_t length = std::strlen(from);
  if (length >= PATH_MAX) return false;
  std::memcpy(to, from, length + 1);
  return true;
}

// Whether the existing file at path is a regular file that may be written:
// it is opened for writing without truncating it, then looked at through
// that handle.
bool CheckExisting(const char* path, struct stat* info) {
  struct stat before;
  if (sys::Stat(path, &before) != 0 || !S_ISREG(before.st_mode)) return false;
  int fd = sys::Open(path, O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return false;
  bool regular = sys::Fstat(fd, info) == 0 && S_ISREG(info->st_mode);
  sys::Close(fd);
  return regular;
}

bool FindTarget(const char* given, Target* target) {
  std::size_t length = std::strlen(given);
  if (length == 0 || given[length - 1] == '/') return false;
  struct stat link;
  if (sys::LinkStat(given, &link) != 0) {
    // Nothing there yet: the file will be made (when its folder exists).
    return errno == ENOENT && CopyPath(given, target->path);
  }
  if (S_ISLNK(link.st_mode)) {
    // A dangling link, or a loop of links, fails here.
    if (sys::ResolvePath(given, target->path) == nullptr) return false;
  } else if (!CopyPath(given, target->path)) {
    return false;
  }
  target->exists = true;
  return CheckExisting(target->path, &target->existing);
}

// The target's folder into folder ("." when the path has none), and the
// temporary file's template beside it into name.
bool FolderAndTemplate(const char* path, char* folder, char* name) {
  posix::SplitFolder(path, folder);
  std::size_t folder_length = std::strlen(folder);
  const char* separator = folder[folder_length - 1] == '/' ? "" : "/";
  if (folder_length + 1 + sizeof kTemporaryName > PATH_MAX) return false;
  std::strcpy(name, folder);
  std::strcat(name, separator);
  std::strcat(name, kTemporaryName);
  return true;
}

// Gives the new file the old one's owner and group, as far as the process
// may, and its permission bits (or those of a new file).
bool CopyAttributes(int fd, const Target& target) {
  if (!target.exists) {
    return sys::ChangeMode(fd, 0666 & ~CurrentUmask()) == 0;
  }
  struct stat made;
  if (sys::Fstat(fd, &made) != 0) return false;
  if (made.st_uid != target.existing.st_uid ||
      made.st_gid != target.existing.st_gid) {
    // Only root may give a file away; a member of the group may still set
    // the group. Either failing is no error.
    if (sys::ChangeOwner(fd, target.existing.st_uid, target.existing.st_gid) !=
        0) {
      sys::ChangeOwner(fd, static_cast<uid_t>(-1), target.existing.st_gid);
    }
  }
  // After the owner change, which may clear the set-id bits.
  return sys::ChangeMode(fd, target.existing.st_mode & 07777) == 0;
}

bool WriteAll(int fd, const void* bytes, std::size_t size) {
  const auto* next = static_cast<const unsigned char*>(bytes);
  while (size > 0) {
    ssize_t written = sys::Write(fd, next, size);
    if (written <= 0) return false;
    next += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

// Makes the folder's entry for the renamed file durable. A file system that
// cannot sync folders (EINVAL) is taken as it is.
bool SyncFolder(const char* folder) {
  int fd = sys::Open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  bool synced = sys::Fsync(fd) == 0 || errno == EINVAL;
  sys::Close(fd);
  return synced;
}

}  // namespace

bool ReplaceFileSafely(const WCHAR* path, const void* bytes,
                       std::size_t size) noexcept {
  if (bytes == nullptr && size != 0) return false;
  posix::NativePath native(path);
  if (!native.Ok()) return false;
  Target target;
  if (!FindTarget(native.Get(), &target)) return false;
  char folder[PATH_MAX];
  char temporary[PATH_MAX];
  if (!FolderAndTemplate(target.path, folder, temporary)) return false;

  int fd = sys::MakeTemporary(temporary, kTemporarySuffixLength, O_CLOEXEC);
  if (fd < 0) return false;
  // The mode after the text: a write by a user without privilege clears
  // the set-id bits, so that set first would be lost. Then the owner and
  // mode are on disk with the text before the rename makes it the file.
  bool written = WriteAll(fd, bytes, size) && CopyAttributes(fd, target) &&
                 sys::Fsync(fd) == 0;
  bool closed = sys::Close(fd) == 0;
  if (!written || !closed || sys::Rename(temporary, target.path) != 0) {
    sys::Unlink(temporary);
    return false;
  }
  return SyncFolder(folder);
}

}  // namespace platform
