/*
 * Lists a held folder's names and removes those private folders that pass a chain of checks: first
 * the name, then a stat that follows no link, then the opened folder and its contents. The
 * caller's handle stays open; only handles opened here are closed.
 */
#include "files/stale_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <string>
#include <vector>

#include "files/write_limits.h"

namespace pdfcli {
namespace {

// The names in the folder fd (which stays open), without "." and "..".
std::vector<std::string> Names(int fd) {
  std::vector<std::string> names;
  // A fresh open of "." has its own read position, and closedir can close it without touching fd.
  const int copy = openat(fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (copy < 0) return names;
  DIR* folder = fdopendir(copy);
  if (folder == nullptr) {
    close(copy);
    return names;
  }
  while (const dirent* entry = readdir(folder)) {
    const std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  closedir(folder);
  return names;
}

bool IsOurs(const struct stat& entry, std::time_t now) {
  const auto age = std::chrono::seconds(now - entry.st_mtim.tv_sec);
  // The mask keeps the set-id and sticky bits, so 02700 fails just as 0755 does.
  return S_ISDIR(entry.st_mode) && entry.st_uid == geteuid() &&
         (entry.st_mode & 07777) == 0700 && age >= kStaleAge;
}

// The private folder's files, then the folder; nothing when it holds
// anything the write does not make.
void RemovePrivateFolder(int parent, const std::string& name,
                         const struct stat& seen) {
  const int fd = openat(parent, name.c_str(),
                        O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return;
  struct stat opened {};
  // The name may have come to mean another folder since the stat; device and inode tie this handle
  // to the folder that passed IsOurs.
  if (fstat(fd, &opened) != 0 || opened.st_dev != seen.st_dev ||
      opened.st_ino != seen.st_ino) {
    close(fd);
    return;
  }
  const std::vector<std::string> inside = Names(fd);
  // Every entry is checked before the first is deleted, so one foreign name leaves the folder
  // whole.
  for (const std::string& entry : inside) {
    struct stat status {};
    if (!IsPrivateFolderEntry(entry) ||
        fstatat(fd, entry.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0 ||
        !S_ISREG(status.st_mode)) {
      close(fd);
      return;
    }
  }
  for (const std::string& entry : inside) unlinkat(fd, entry.c_str(), 0);
  close(fd);
  // Succeeds only on an empty folder, so a file added since the listing keeps it.
  unlinkat(parent, name.c_str(), AT_REMOVEDIR);
}

}  // namespace

void RemoveStaleFiles(const HeldFolder& folder) {
  const int fd = static_cast<int>(folder.handle());
  const std::time_t now = std::time(nullptr);
  for (const std::string& name : Names(fd)) {
    if (!IsPrivateFolderName(name)) continue;
    struct stat entry {};
    if (fstatat(fd, name.c_str(), &entry, AT_SYMLINK_NOFOLLOW) == 0 &&
        IsOurs(entry, now)) {
      RemovePrivateFolder(fd, name, entry);
    }
  }
}

}  // namespace pdfcli
