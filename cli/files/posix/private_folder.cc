/*
 * Lets a file be written under a private name and then puts it in place through two held handles,
 * the private folder's and the target folder's. The constructor makes the private folder; once the
 * file at file() is written, Finish gives it the old file's owner and mode where it can and
 * flushes it, and Move brings it to its name. After an exchange the private name holds the old
 * file, which Replaced describes and SwapBack can return. The destructor clears up the private
 * folder unless keep_ is set.
 */
#include "files/private_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "errors/command_error.h"
#include "files/posix/stat_entry.h"
#include "files/shown_path.h"
#include "files/size_limit.h"
#include "files/stale_files.h"
#include "files/write_limits.h"

namespace pdfcli {
namespace {

constexpr int kAttempts = 100;

int Held(const HeldFolder& folder) { return static_cast<int>(folder.handle()); }

}  // namespace

PrivateFolder::PrivateFolder(const HeldFolder& folder)
    : folder_(folder), handle_(-1) {
  // Starts as EEXIST to enter the loop; only a name already taken earns another try, so a lack of
  // permission stops at once with its reason.
  int reason = EEXIST;
  for (int i = 0; i < kAttempts && reason == EEXIST; ++i) {
    const std::string name = kPrivateFolderPrefix + RandomLetters();
    if (mkdirat(Held(folder), name.c_str(), 0700) != 0) {
      reason = errno;
      continue;
    }
    name_ = name;
    break;
  }
  if (name_.empty()) {
    throw Failure("cannot write " + Shown(folder.path()) +
                  ": no private folder can be made in " +
                  Shown(folder.folder()) + " (" + std::strerror(reason) +
                  "); nothing was written.\nCheck that you may write the "
                  "folder.");
  }
  const int fd = openat(Held(folder), name_.c_str(),
                        O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  struct stat made {};
  // Between mkdirat and openat the name could have been given to something else, so the owner is
  // checked on the open handle; fchmod restores 0700 where the umask took bits away.
  if (fd < 0 || fstat(fd, &made) != 0 || made.st_uid != geteuid() ||
      fchmod(fd, 0700) != 0) {
    if (fd >= 0) close(fd);
    throw Failure("cannot write " + Shown(folder.path()) +
                  ": the private folder made in " + Shown(folder.folder()) +
                  " was taken away meanwhile; nothing was written.");
  }
  handle_ = fd;
}

PrivateFolder::~PrivateFolder() {
  const int fd = static_cast<int>(handle_);
  // Set when SwapBack failed: the private name may then hold the only copy of the replaced file,
  // so nothing is deleted.
  if (keep_) {
    close(fd);
    return;
  }
  unlinkat(fd, kPrivateFileName, 0);
  // A temporary file the component's write left.
  const int copy = openat(fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (copy >= 0) {
    // closedir also closes copy, while fd stays open for the removals; names are gathered first
    // because deleting during a listing may upset it.
    if (DIR* listing = fdopendir(copy)) {
      std::vector<std::string> names;
      while (const dirent* entry = readdir(listing))
        names.emplace_back(entry->d_name);
      closedir(listing);
      for (const std::string& name : names) {
        if (IsTemporaryFileName(name)) unlinkat(fd, name.c_str(), 0);
      }
    } else {
      close(copy);
    }
  }
  close(fd);
  // Works only on an empty folder, hence after the removals.
  unlinkat(Held(folder_), name_.c_str(), AT_REMOVEDIR);
}

std::string PrivateFolder::file() const {
  return "/proc/self/fd/" + std::to_string(handle_) + "/" + kPrivateFileName;
}

void PrivateFolder::Finish(const Entry& like) const {
  const std::string& path = folder_.path();
  const int fd = openat(static_cast<int>(handle_), kPrivateFileName,
                        O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  struct stat made {};
  if (fd < 0 || fstat(fd, &made) != 0 || !S_ISREG(made.st_mode)) {
    if (fd >= 0) close(fd);
    throw Failure("cannot write " + Shown(path) +
                  ": the written file is missing from the private folder; "
                  "nothing was written.");
  }
  const auto fail = [&](const std::string& why) {
    close(fd);
    throw Failure("cannot write " + Shown(path) + ": " + why +
                  "; nothing was written.");
  };
  if (static_cast<std::uint64_t>(made.st_size) > kMaxSettingsFileSize) {
    close(fd);
    RefuseOversizedWrite(path, static_cast<std::uint64_t>(made.st_size));
  }
  if (like.kind == Entry::Kind::kRegular) {
    mode_t mode = like.mode & 07777;
    if (made.st_uid != like.owner || made.st_gid != like.group) {
      // Root gives the file back to its owner; a user keeps the group
      // where the user is in it.
      if (fchown(fd, like.owner, like.group) != 0)
        fchown(fd, static_cast<uid_t>(-1), like.group);
      // Reads what fchown achieved, since it may have failed: a set-id bit is kept only if its
      // owner or group matches, so 04755 under another owner becomes 0755.
      struct stat now {};
      if (fstat(fd, &now) != 0) fail(std::strerror(errno));
      if (now.st_uid != like.owner) mode &= ~static_cast<mode_t>(S_ISUID);
      if (now.st_gid != like.group) mode &= ~static_cast<mode_t>(S_ISGID);
    }
    // Comes after fchown, because a change of owner can clear the set-id bits.
    if (fchmod(fd, mode) != 0)
      fail(std::string("its mode cannot be set (") + std::strerror(errno) +
           ")");
  }
  // Flushed before Move, so that the name does not come to lead to data not yet on disk; EINVAL
  // means the file does not support syncing and is let pass.
  if (fsync(fd) != 0 && errno != EINVAL) {
    fail(std::string("it cannot be flushed to disk (") + std::strerror(errno) +
         ")");
  }
  close(fd);
}

MoveResult PrivateFolder::Move(bool replace, long* error) const {
  const int from = static_cast<int>(handle_);
  const int to = Held(folder_);
  const char* name = folder_.name().c_str();
  if (replace) {
    // An exchange rather than a rename, so that the old file survives under the private name and
    // can still be looked at and put back.
    if (renameat2(from, kPrivateFileName, to, name, RENAME_EXCHANGE) == 0)
      return MoveResult::kExchanged;
    // A file system without the exchange, or nothing at the name any more
    // (ENOENT): a plain rename.
    if ((errno == EINVAL || errno == ENOSYS || errno == ENOENT) &&
        renameat(from, kPrivateFileName, to, name) == 0) {
      return MoveResult::kMoved;
    }
  } else if (renameat2(from, kPrivateFileName, to, name, RENAME_NOREPLACE) ==
             0) {
    return MoveResult::kMoved;
  } else if (errno == EINVAL || errno == ENOSYS) {
    // A file system without the no-replace rename (NFS, for one): a hard
    // link is made only where no name is, then the private name goes.
    if (linkat(from, kPrivateFileName, to, name, 0) == 0) {
      unlinkat(from, kPrivateFileName, 0);
      return MoveResult::kMoved;
    }
  }
  // errno is that of the last call tried, the fallback's if one ran.
  if (errno == EEXIST) return MoveResult::kExists;
  *error = errno;
  return MoveResult::kRefused;
}

Entry PrivateFolder::Replaced() const {
  Entry found;
  struct stat status {};
  if (fstatat(static_cast<int>(handle_), kPrivateFileName, &status,
              AT_SYMLINK_NOFOLLOW) != 0) {
    return found;
  }
  return EntryOfStatus(status);
}

bool PrivateFolder::SwapBack() {
  // A second exchange undoes the first, so this fits only after Move answered kExchanged.
  if (renameat2(static_cast<int>(handle_), kPrivateFileName, Held(folder_),
                folder_.name().c_str(), RENAME_EXCHANGE) == 0) {
    return true;
  }
  keep_ = true;
  return false;
}

std::string MoveRefusal(const HeldFolder& folder, long error) {
  struct stat holder {};
  const Entry there = folder.Look();
  // Blames the sticky bit only when the error, the folder's mode and another user's entry at the
  // name all agree; otherwise the system's own reason is given.
  if ((error == EPERM || error == EACCES) &&
      fstat(Held(folder), &holder) == 0 && (holder.st_mode & S_ISVTX) != 0 &&
      there.kind != Entry::Kind::kAbsent && there.owner != geteuid()) {
    return "cannot write " + Shown(folder.path()) +
           ": it belongs to another user, and its folder " +
           Shown(folder.folder()) +
           " has the sticky bit, which lets only a file's owner replace it; "
           "nothing was written.\nWrite to another name, or ask the file's "
           "owner to remove it.";
  }
  return "cannot write " + Shown(folder.path()) + ": " +
         std::strerror(static_cast<int>(error)) +
         "; nothing was written.\nCheck the folder " + Shown(folder.folder()) +
         ".";
}

bool SyncFolder(const HeldFolder& folder) {
  // The held handle was opened with O_PATH, which fsync does not accept, so the folder is opened
  // again through it.
  const int fd = openat(Held(folder), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool synced = fsync(fd) == 0 || errno == EINVAL;
  close(fd);
  return synced;
}

}  // namespace pdfcli
