#include "settings/imported_settings_file.h"

#include <filesystem>
#include <system_error>

#include "errors/command_error.h"
#include "files/folder_lock.h"
#include "files/link_rule.h"
#include "files/locked_rewrite.h"
#include "files/native_path.h"
#include "files/new_file_move.h"
#include "files/numbered_backup.h"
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
  const fs::path path = NativePath(out);
  if (!fs::is_symlink(fs::symlink_status(path, error))) return;
  if (fs::exists(fs::status(path, error))) return;
  const std::string target = PathText(fs::read_symlink(path, error));
  throw Failure(Shown(out) + " is a symbolic link to " + Shown(target) +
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
                           const std::string& out, bool replace,
                           const std::string& schema, const WriteMode& mode,
                           WriteResult& result) {
  RefuseDanglingLink(out);
  const HostApi& host = session.host();
  const POSObject after = session.settings().GetSettings(settings.get());
  result.file = out;
  if (replace && PathExists(out)) {
    // What OUT holds now; none when it is no settings file the component
    // reads (import --force is how one replaces such a file).
    const auto current = [&] {
      try {
        return OpenSettings(session, out, schema);
      } catch (const CommandError&) {
        return ContainerRef();
      }
    };
    const auto record = [&](const ContainerRef& before) {
      result.RecordDifferences(
          host, before ? session.settings().GetSettings(before.get()) : nullptr,
          after);
      if (!before) result.changed = true;
    };
    if (mode.dryRun) {
      CheckBeforeDryRun(out, out);
      record(current());
      return;
    }
    LockedRewrite rewrite(out, out);
    record(rewrite.Read(current));
    if (!result.changed) return;
    rewrite.Write([&] {
      if (mode.backup) result.backup = KeepNumberedBackup(out);
      WriteSettings(session, settings, out);
    });
    result.written = true;
    return;
  }
  result.RecordDifferences(host, nullptr, after);
  std::string folder = PathText(NativePath(out).parent_path());
  if (folder.empty()) folder = ".";
  RefuseForbiddenLinks(folder);
  if (mode.dryRun) return;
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
  result.written = true;
  if (!SyncFolder(folder)) {
    throw Failure("wrote " + Shown(out) +
                  ", but its folder could not be flushed to disk; check the "
                  "file.");
  }
}

}  // namespace pdfcli
