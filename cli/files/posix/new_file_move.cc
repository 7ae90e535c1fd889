#include "files/new_file_move.h"

#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include <dirent.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "errors/command_error.h"
#include "files/shown_path.h"
#include "files/stale_files.h"

namespace pdfcli {

PrivateFolder::PrivateFolder(const std::string& folder,
                             const std::string& made) {
  std::string pattern = folder + (folder.ends_with('/') ? "" : "/") +
                        kPrivateFolderPrefix + "XXXXXX";
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  if (mkdtemp(name.data()) == nullptr) {
    throw Failure("cannot make " + Shown(made) + ": " + std::strerror(errno) +
                  ".\nCheck the folder given with --folder.");
  }
  path_ = name.data();
}

PrivateFolder::~PrivateFolder() {
  // The file when it was not moved, and a temporary file the component's
  // write left.
  unlink(file().c_str());
  const int fd = open(path_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    // Only names of the component's temporary pattern can be there.
    const int copy = dup(fd);
    if (copy >= 0) {
      if (DIR* folder = fdopendir(copy)) {
        std::vector<std::string> names;
        while (const dirent* entry = readdir(folder))
          names.emplace_back(entry->d_name);
        closedir(folder);
        for (const std::string& name : names) {
          if (IsTemporaryFileName(name)) unlinkat(fd, name.c_str(), 0);
        }
      } else {
        close(copy);
      }
    }
    close(fd);
  }
  rmdir(path_.c_str());
}

std::string PrivateFolder::file() const {
  return path_ + "/" + kPrivateFileName;
}

MoveResult MoveWithoutReplacing(const std::string& from, const std::string& to,
                                std::string* reason) {
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(),
                RENAME_NOREPLACE) == 0) {
    return MoveResult::kMoved;
  }
  int error = errno;
  if (error == EINVAL || error == ENOSYS) {
    // A file system without the no-replace rename (NFS, for one): a hard
    // link is made only where no name is, then the old name goes.
    if (link(from.c_str(), to.c_str()) == 0) {
      unlink(from.c_str());
      return MoveResult::kMoved;
    }
    error = errno;
  }
  if (error == EEXIST) return MoveResult::kExists;
  *reason = std::strerror(error);
  return MoveResult::kFailed;
}

bool SyncFolder(const std::string& folder) {
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool synced = fsync(fd) == 0 || errno == EINVAL;
  close(fd);
  return synced;
}

}  // namespace pdfcli
