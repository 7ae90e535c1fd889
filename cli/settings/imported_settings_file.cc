#include "settings/imported_settings_file.h"

#include <filesystem>
#include <system_error>

#include "errors/command_error.h"
#include "files/folder_lock.h"
#include "files/link_rule.h"
#include "files/locked_rewrite.h"
#include "files/new_file_move.h"
#include "files/stale_files.h"
#include "input/settings_source.h"
#include "settings/settings_rewrite.h"

namespace pdfcli {
namespace {

[[noreturn]] void RefuseExisting(const std::string& out) {
  throw Failure(Shown(out) +
                " exists; give --force to replace it, or another OUT.");
}

// A symbolic link whose target does not exist: replacing it would make
// nothing to replace, and making a new file would not be at OUT's name.
void RefuseDanglingLink(const std::string& out) {
  namespace fs = std::filesystem;
  std::error_code error;
  if (!fs::is_symlink(fs::symlink_status(out, error))) return;
  if (fs::exists(fs::status(out, error))) return;
  const fs::path target = fs::read_symlink(out, error);
  throw Failure(Shown(out) + " is a symbolic link to " +
                Shown(target.string()) +
                ", which does not exist; nothing was written.\nRemove the "
                "link, make its target, or give another OUT.");
}

}  // namespace

bool PathExists(const std::string& path) {
  std::error_code error;
  return std::filesystem::symlink_status(path, error).type() !=
         std::filesystem::file_type::not_found;
}

void WriteImportedSettings(Session& session, const ContainerRef& settings,
                           const std::string& out, bool replace) {
  RefuseDanglingLink(out);
  if (replace && PathExists(out)) {
    LockedRewrite rewrite(out, out);
    rewrite.Read([] { return true; });
    rewrite.Write([&] { WriteSettings(session, settings, out); });
    return;
  }
  std::string folder = std::filesystem::path(out).parent_path().string();
  if (folder.empty()) folder = ".";
  RefuseForbiddenLinks(folder);
  FolderLocks locks({out});
  RemoveStaleFiles(ReplacementFolder(out));
  if (PathExists(out)) RefuseExisting(out);
  PrivateFolder made(folder, out);
  WriteSettings(session, settings, made.file(), out);
  std::string reason;
  switch (MoveWithoutReplacing(made.file(), out, &reason)) {
    case MoveResult::kMoved:
      break;
    case MoveResult::kExists:
      RefuseExisting(out);
    case MoveResult::kFailed:
      throw Failure("cannot write " + Shown(out) + ": " + reason +
                    ".\nNothing was written; check the folder.");
  }
  if (!SyncFolder(folder)) {
    throw Failure("wrote " + Shown(out) +
                  ", but its folder could not be flushed to disk; check the "
                  "file.");
  }
}

}  // namespace pdfcli
