/*
 * Scans a folder for leftovers by name, then confirms owner, age and file type before removing
 * anything. Entries are reached through the open folder descriptor, so renaming the folder during
 * the scan does not redirect a removal. Names are gathered in full first, so the listing is
 * finished before entries are deleted.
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

// The names in the open folder fd (which stays open).
std::vector<std::string> Names(int fd) {
  std::vector<std::string> names;
  // closedir closes the descriptor it was given, so the stream gets a duplicate and fd stays
  // usable for the caller.
  const int copy = dup(fd);
  if (copy < 0) return names;
  DIR* folder = fdopendir(copy);
  if (folder == nullptr) {
    close(copy);
    return names;
  }
  while (const dirent* entry = readdir(folder))
    names.emplace_back(entry->d_name);
  closedir(folder);
  return names;
}

bool IsStale(const struct stat& entry, std::time_t now) {
  // A modification time in the future gives a negative age, which is not stale as long as
  // kStaleAge is positive.
  const auto age = std::chrono::seconds(now - entry.st_mtim.tv_sec);
  return entry.st_uid == geteuid() && age >= kStaleAge;
}

// The regular files in a private folder, then the folder itself (which
// stays when anything else is in it).
void RemovePrivateFolder(int parent, const std::string& name,
                         const struct stat& seen) {
  const int fd = openat(parent, name.c_str(),
                        O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return;
  struct stat opened {};
  // The name may have come to mean another folder since it was examined. Matching device and inode
  // show that this is the folder whose owner and age were checked.
  if (fstat(fd, &opened) != 0 || opened.st_dev != seen.st_dev ||
      opened.st_ino != seen.st_ino) {
    close(fd);
    return;
  }
  for (const std::string& inside : Names(fd)) {
    struct stat entry {};
    // The type test also passes over "." and "..", which the listing includes.
    if (fstatat(fd, inside.c_str(), &entry, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISREG(entry.st_mode)) {
      unlinkat(fd, inside.c_str(), 0);
    }
  }
  close(fd);
  // Removes only an empty folder, so one still holding a sub-folder or a link stays.
  unlinkat(parent, name.c_str(), AT_REMOVEDIR);
}

}  // namespace

void RemoveStaleFiles(const std::string& folder) {
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  const std::time_t now = std::time(nullptr);
  for (const std::string& name : Names(fd)) {
    const bool temporary = IsTemporaryFileName(name);
    if (!temporary && !IsPrivateFolderName(name)) continue;
    struct stat entry {};
    if (fstatat(fd, name.c_str(), &entry, AT_SYMLINK_NOFOLLOW) != 0 ||
        !IsStale(entry, now)) {
      continue;
    }
    // Name and type must agree: a folder with a temporary file's name is left alone.
    if (temporary && S_ISREG(entry.st_mode)) {
      unlinkat(fd, name.c_str(), 0);
    } else if (!temporary && S_ISDIR(entry.st_mode)) {
      RemovePrivateFolder(fd, name, entry);
    }
  }
  close(fd);
}

}  // namespace pdfcli
