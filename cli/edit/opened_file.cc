#include "edit/opened_file.h"

#include "errors/command_error.h"
#include "files/folder_lock.h"
#include "files/link_rule.h"
#include "files/new_file_move.h"
#include "files/shown_path.h"
#include "files/size_limit.h"
#include "files/stale_files.h"
#include "files/test_hold.h"
#include "files/write_limits.h"

namespace pdfcli {
namespace {

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

void OpenedFile::Read(const std::function<void()>& read) {
  RefuseForbiddenLinks(path_);
  for (int attempt = 1;; ++attempt) {
    RefuseOversizedFile(path_);
    const std::optional<FileIdentity> before = FindIdentity(path_);
    read();
    if (FindIdentity(path_) == before) {
      identity_ = before;
      return;
    }
    if (attempt == kReadAttempts) {
      throw Failure(Shown(path_) +
                    " kept changing while it was read; try again when the "
                    "program changing it is done");
    }
  }
}

bool OpenedFile::Replace(const std::function<void()>& write, bool overwrite) {
  RefuseForbiddenLinks(path_);
  FolderLocks locks({path_});
  RemoveStaleFiles(ReplacementFolder(path_));
  HoldBeforeWriteForTest();
  if (!overwrite && FindIdentity(path_) != identity_) return false;
  write();
  identity_ = FindIdentity(path_);
  return true;
}

bool OpenedFile::Create(const std::function<void(const std::string&)>& write) {
  const std::string folder = FolderOf(path_);
  RefuseForbiddenLinks(folder);
  FolderLocks locks({path_});
  RemoveStaleFiles(ReplacementFolder(path_));
  if (FindIdentity(path_)) return false;
  {
    PrivateFolder made(folder, path_);
    write(made.file());
    std::string reason;
    switch (MoveWithoutReplacing(made.file(), path_, &reason)) {
      case MoveResult::kMoved:
        break;
      case MoveResult::kExists:
        return false;
      case MoveResult::kFailed:
        throw Failure("cannot make " + Shown(path_) + ": " + reason +
                      ".\nNothing was made; check the folder.");
    }
  }
  SyncFolder(folder);
  identity_ = FindIdentity(path_);
  return true;
}

}  // namespace pdfcli
