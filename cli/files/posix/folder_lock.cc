/*
 * Takes an exclusive flock on a lock file in the held folder, so that writers to one folder take
 * turns. OpenLockFile makes or opens the file through the folder's handle, the constructor checks
 * that it is a regular file and polls for the lock until the deadline, and the destructor lets go
 * by closing the descriptor. The lock file itself stays in the folder. With Need::kRead a lock
 * file that cannot be used leaves held() false instead of throwing, but a lock still busy at the
 * deadline throws for both needs.
 */
#include "files/folder_lock.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

#include "errors/command_error.h"
#include "files/shown_path.h"
#include "files/write_limits.h"

namespace pdfcli {
namespace {

constexpr auto kRetryPause = std::chrono::milliseconds(10);
// O_NOFOLLOW refuses a link at the lock's name, O_NONBLOCK keeps an open from waiting on a FIFO,
// and O_CLOEXEC matters because a flock lives as long as a descriptor of the open file does: a
// program started meanwhile that inherited one would keep the folder locked.
constexpr int kOpenFlags = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;

std::string LockPath(const HeldFolder& folder) {
  const std::string& at = folder.folder();
  return at + (at.ends_with('/') ? "" : "/") + kLockFileName;
}

std::string UserName(uid_t uid) {
  passwd entry{};
  passwd* found = nullptr;
  char buffer[4096];
  if (getpwuid_r(uid, &entry, buffer, sizeof buffer, &found) == 0 &&
      found != nullptr) {
    return found->pw_name;
  }
  return "user " + std::to_string(uid);
}

// Keeps the permission, set-id and sticky bits and drops the file type: 0100644 becomes 0644, at
// most four digits, so the buffer suffices.
std::string ModeText(std::uint32_t mode) {
  char text[8];
  std::snprintf(text, sizeof text, "%04o", static_cast<unsigned>(mode & 07777));
  return text;
}

// The lock file as found: what it is, whose, which mode.
std::string OwnerAndMode(const HeldFolder& folder) {
  const Entry lock = folder.LookAt(kLockFileName);
  const std::string what =
      lock.kind == Entry::Kind::kRegular ? std::string("a file") : lock.what;
  return "(" + what + " of " + UserName(lock.owner) + ", mode " +
         ModeText(lock.mode) + ")";
}

std::string Advice(const HeldFolder& folder) {
  const Entry lock = folder.LookAt(kLockFileName);
  if (lock.owner == geteuid()) return "Remove it and try again.";
  return "Ask " + UserName(lock.owner) +
         " or an administrator to remove it; pdfsettings then makes it anew.";
}

[[noreturn]] void Refuse(const HeldFolder& folder, const std::string& why,
                         const std::string& advice) {
  throw Failure("cannot lock the folder of " + Shown(folder.path()) +
                ": the lock file " + Shown(LockPath(folder)) + " " + why +
                "; nothing was written.\n" + advice);
}

// The folder's lock file; -1 when it cannot be had and need is kRead.
int OpenLockFile(const HeldFolder& folder, FolderLock::Need need) {
  const int directory = static_cast<int>(folder.handle());
  // O_EXCL tells a file made here from one found, so the fchmod below touches only the former.
  int fd = openat(directory, kLockFileName,
                  O_RDWR | O_CREAT | O_EXCL | kOpenFlags, 0644);
  if (fd >= 0) {
    // Whatever the umask: another user who may write here must be able
    // to open it for locking.
    fchmod(fd, 0644);
    return fd;
  }
  if (errno == EEXIST)
    fd = openat(directory, kLockFileName, O_RDWR | kOpenFlags);
  if (fd < 0 && (errno == EACCES || errno == EPERM || errno == EROFS)) {
    // Another user's lock file, or a folder the user may only read: a
    // handle for reading can still be locked.
    fd = openat(directory, kLockFileName, O_RDONLY | kOpenFlags);
  }
  if (fd >= 0 || need == FolderLock::Need::kRead) return fd;
  // Saved first, as LookAt makes system calls that may change errno.
  const int reason = errno;
  const Entry lock = folder.LookAt(kLockFileName);
  if (lock.kind == Entry::Kind::kAbsent) {
    Refuse(
        folder, std::string("cannot be made (") + std::strerror(reason) + ")",
        "Check that you may write the folder " + Shown(folder.folder()) + ".");
  }
  if (lock.kind == Entry::Kind::kOther) {
    Refuse(folder, "is not a regular file " + OwnerAndMode(folder),
           Advice(folder));
  }
  Refuse(folder,
         std::string("cannot be opened (") + std::strerror(reason) + ") " +
             OwnerAndMode(folder),
         Advice(folder));
}

// The process holding the flock of the file with that device and inode,
// and its user, as /proc/locks tells; empty when it does not.
std::string Holder(const struct stat& lock) {
  std::ifstream locks("/proc/locks");
  char place[64];
  // Built as /proc/locks writes it, device in hex and inode in decimal: major 8, minor 1, inode
  // 5678 gives 08:01:5678.
  std::snprintf(place, sizeof place, "%02x:%02x:%llu", major(lock.st_dev),
                minor(lock.st_dev),
                static_cast<unsigned long long>(lock.st_ino));
  std::string line;
  while (std::getline(locks, line)) {
    std::istringstream fields(line);
    std::string number, type, mode, access, pid, where;
    fields >> number >> type;
    // A waiter's line has an extra -> before the type; reading past it keeps the fields aligned,
    // and the line is dropped below because a waiter does not hold the lock.
    if (type == "->") fields >> type;  // a waiter
    fields >> mode >> access >> pid >> where;
    if (type != "FLOCK" || where != place || number.empty()) continue;
    if (line.find("->") != std::string::npos) continue;
    struct stat process {};
    const std::string user = stat(("/proc/" + pid).c_str(), &process) == 0
                                 ? " of " + UserName(process.st_uid)
                                 : std::string();
    return "process " + pid + user;
  }
  return {};
}

}  // namespace

FolderLock::FolderLock(const HeldFolder& folder, Need need,
                       std::chrono::milliseconds wait)
    : handle_(OpenLockFile(folder, need)) {
  if (handle_ < 0) return;
  const int fd = static_cast<int>(handle_);
  // Needed before a throw: a constructor that throws does not run its own destructor, so the
  // descriptor would stay open.
  const auto unlocked = [&] {
    close(fd);
    handle_ = -1;
  };
  struct stat status {};
  // Asks the open descriptor, not the name, so the answer is about the very file that is locked
  // next.
  if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    unlocked();
    if (need == Need::kRead) return;
    Refuse(folder, "is not a regular file " + OwnerAndMode(folder),
           Advice(folder));
  }
  const auto deadline = std::chrono::steady_clock::now() + wait;
  // LOCK_NB makes each try return at once, which lets the loop keep its deadline; a blocking flock
  // could wait without end.
  while (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int reason = errno;
    if (reason != EWOULDBLOCK && reason != EINTR) {
      unlocked();
      if (need == Need::kRead) return;
      Refuse(folder,
             std::string("cannot be locked (") + std::strerror(reason) + ") " +
                 OwnerAndMode(folder),
             "On a network file system the lock needs write access to the "
             "lock file. " +
                 Advice(folder));
    }
    // Checked after a failed try, so a wait of zero still makes one attempt.
    if (std::chrono::steady_clock::now() >= deadline) {
      const std::string holder = Holder(status);
      unlocked();
      std::string message =
          Shown(folder.path()) +
          " is being changed by another pdfsettings; try again";
      if (!holder.empty())
        message += "\nThe lock " + Shown(LockPath(folder)) + " is held by " +
                   holder + ".";
      if (status.st_uid != geteuid()) {
        message += "\nThe lock file belongs to " + UserName(status.st_uid) +
                   "; if no pdfsettings of theirs is at work, ask them or an "
                   "administrator to remove it.";
      }
      throw Failure(message);
    }
    std::this_thread::sleep_for(kRetryPause);
  }
}

FolderLock::FolderLock(FolderLock&& other) noexcept : handle_(other.handle_) {
  // Leaves one owner, so the descriptor is closed once and the lock is not dropped early.
  other.handle_ = -1;
}

FolderLock::~FolderLock() {
  if (handle_ >= 0) close(static_cast<int>(handle_));
}

bool FolderLock::held() const { return handle_ >= 0; }

}  // namespace pdfcli
