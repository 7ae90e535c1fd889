// The lock that lets one pdfsettings at a time rewrite files in a folder.
//
// Each folder has one lock file, .pdfsettings.lock (kLockFileName): made
// when first needed with mode 0644 whatever the umask (so that every user
// who may write the folder can lock it), never replaced and never removed,
// opened relative to the held folder (files/held_folder.h) without
// following a link, hidden on Windows, and named so that it matches no
// "*.joboptions" in any letter case. It is locked exclusively (flock on
// POSIX, LockFileEx on Windows); the lock goes with the process, so a
// writer that is killed leaves no lock behind. The settings file itself is
// not locked: on Windows a file held open cannot be replaced, and range
// locks there would refuse readers.
//
// The lock never gives way silently. The folder a file is written to
// (Need::kWrite) is locked or the write is refused: a lock file that can
// be neither made nor opened, that is not a regular file, or that cannot
// be locked (an exclusive flock on NFS needs write access) throws
// CommandError (exit 2) naming the lock file, its owner and mode, and what
// to do; a lock held by another for longer than kLockWait throws "FILE is
// being changed by another pdfsettings; try again", naming the process
// that holds it where the system tells (/proc/locks) and its user. The
// folder of a file that is only read (Need::kRead, the input of set
// --output) is locked where it can be; a read-only folder is no reason to
// refuse (the read is checked for changes on its own).
//
// FolderLocks takes the locks of several held folders, each folder once,
// in the order of the folders' device and inode numbers, so that two
// writers that need the same two folders never wait on each other in a
// circle.
//
// Ownership: each FolderLock owns its open lock file; the lock ends when it
// goes. Threads: one thread per object; the locks are the process's.
#ifndef PDFSETTINGS_CLI_FILES_FOLDER_LOCK_H
#define PDFSETTINGS_CLI_FILES_FOLDER_LOCK_H

#include <chrono>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "files/held_folder.h"
#include "files/write_limits.h"

namespace pdfcli {

inline constexpr const char* kLockFileName = ".pdfsettings.lock";

class FolderLock {
 public:
  enum class Need { kWrite, kRead };

  // Locks the held folder, waiting at most wait.
  FolderLock(const HeldFolder& folder, Need need,
             std::chrono::milliseconds wait = kLockWait);
  FolderLock(FolderLock&& other) noexcept;
  FolderLock& operator=(FolderLock&&) = delete;
  FolderLock(const FolderLock&) = delete;
  ~FolderLock();

  // Whether the folder is locked (false only for Need::kRead).
  bool held() const;

 private:
  std::intptr_t handle_;  // a file descriptor, or a Windows HANDLE
};

class FolderLocks {
 public:
  using Wanted = std::pair<const HeldFolder*, FolderLock::Need>;
  // Locks the folders; one held twice is locked once, kWrite if either is.
  explicit FolderLocks(std::vector<Wanted> folders);

 private:
  std::vector<FolderLock> locks_;
};

}  // namespace pdfcli

#endif  // PDFSETTINGS_CLI_FILES_FOLDER_LOCK_H
