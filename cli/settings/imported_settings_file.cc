#include "settings/imported_settings_file.h"

#include <filesystem>
#include <system_error>

#include "component/pos_values.h"
#include "errors/command_error.h"
#include "files/native_path.h"
#include "files/numbered_backup.h"
#include "files/safe_write.h"
#include "files/shown_path.h"
#include "files/size_limit.h"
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
  const bool replacing = replace && PathExists(out);
  // Step 1 of the write path (files/safe_write.h): the link rule; a dry run
  // stops after it, before the lock.
  SafeWrite write(
      out, replacing ? SafeWrite::Mode::kReplace : SafeWrite::Mode::kCreate);
  if (replacing) {
    // What OUT holds now; none when it is no settings file the component
    // reads (import --force is how one replaces such a file).
    const auto current = [&] {
      try {
        return OpenSettings(session, out, schema);
      } catch (const CommandError&) {
        return ContainerRef();
      }
    };
    // Key by key only when asked for (--dry-run, --json); else by the
    // objects' own deep equality, which describes nothing.
    const auto record = [&](const ContainerRef& before) {
      if (!before) {
        if (mode.differences) result.RecordDifferences(host, nullptr, after);
        result.changed = true;
      } else if (mode.differences) {
        result.RecordDifferences(
            host, session.settings().GetSettings(before.get()), after);
      } else {
        result.changed = !EqualValues(
            host, session.settings().GetSettings(before.get()), after);
      }
    };
    if (mode.dryRun) {
      RefuseOversizedFile(out);
      record(current());
      return;
    }
    write.Lock();
    record(write.Read(current));
    if (!result.changed) return;
    if (mode.backup) {
      write.BeforeMove([&] { result.backup = KeepNumberedBackup(out); });
    }
    write.WriteOrRefuse([&](const std::string& path) {
      WriteSettings(session, settings, path, out);
    });
    result.written = true;
    return;
  }
  // A new OUT is made: only --dry-run and --json tell what it holds.
  result.changed = true;
  if (mode.differences) result.RecordDifferences(host, nullptr, after);
  if (mode.dryRun) return;
  if (!write.Lock()) RefuseExisting(out);
  if (!write.Write([&](const std::string& path) {
        WriteSettings(session, settings, path, out);
      })) {
    RefuseExisting(out);
  }
  result.written = true;
}

}  // namespace pdfcli
