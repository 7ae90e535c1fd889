// The lock that lets one pdfsettings at a time rewrite files in a folder.
//
// Each folder has one lock file, .pdfsettings.lock (kLockFileName): made
// when first needed, never replaced and never removed, opened without
// following a link, hidden on Windows, and named so that it matches no
// "*.joboptions" in any letter case. It is locked exclusively (flock on
// POSIX, LockFileEx on Windows); the lock goes with the process, so a
// writer that is killed leaves no lock behind. The settings file itself is
// not locked: on Windows a file held open cannot be replaced, and range
// locks there would refuse readers.
//
// FolderLocks takes the locks of the folders of one or more files, each
// folder once, in the order of the folders' device and inode numbers, so
// that two writers that need the same two folders never wait on each other
// in a circle. A folder is the folder of the file a path names after its
// links are followed (the folder its replacement is made in).
//
// Failure: a lock held by another for longer than kLockWait throws
// CommandError (exit 2) "FILE is being changed by another pdfsettings; try
// again"; a lock file that is a link or not a regular file is refused the
// same way with what to do. A folder that cannot be looked at, or in which
// the lock file can neither be made nor opened (a folder the user may only
// read), is not locked: the read or write there reports its own failure.
// Ownership: each FolderLock owns its open lock file; the lock ends when it
// goes. Threads: one thread per object; the locks are the process's.
#ifndef PDFSETTINGS_CLI_FILES_FOLDER_LOCK_H
#define PDFSETTINGS_CLI_FILES_FOLDER_LOCK_H

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "files/write_limits.h"

namespace pdfcli {

inline constexpr const char* kLockFileName = ".pdfsettings.lock";

// A folder's device and inode (volume serial and file index on Windows).
struct FolderKey {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  auto operator<=>(const FolderKey&) const = default;
};

// The folder a file at path is replaced in: the folder of the file a link
// at path points to, or the path's own folder ("." when it has none).
std::string ReplacementFolder(const std::string& path);

class FolderLock {
 public:
  // Locks folder, waiting at most wait; file is the path the user gave,
  // for the message.
  FolderLock(const std::string& folder, const std::string& file,
             std::chrono::milliseconds wait = kLockWait);
  FolderLock(FolderLock&& other) noexcept;
  FolderLock& operator=(FolderLock&&) = delete;
  FolderLock(const FolderLock&) = delete;
  ~FolderLock();

  // Whether the folder is locked (false: it could not be; see above).
  bool held() const;

 private:
  std::intptr_t handle_;  // a file descriptor, or a Windows HANDLE
};

class FolderLocks {
 public:
  // Locks the replacement folders of files.
  explicit FolderLocks(const std::vector<std::string>& files);

 private:
  std::vector<FolderLock> locks_;
};

// The folder's key; false when it cannot be looked at.
bool FindFolderKey(const std::string& folder, FolderKey* key);

}  // namespace pdfcli

#endif  // PDFSETTINGS_CLI_FILES_FOLDER_LOCK_H
