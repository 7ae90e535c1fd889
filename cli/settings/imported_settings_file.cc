#include "settings/imported_settings_file.h"

#include <filesystem>
#include <system_error>

#include "errors/command_error.h"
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
    const auto record = [&](const ContainerRef& before) {
      result.RecordDifferences(
          host, before ? session.settings().GetSettings(before.get()) : nullptr,
          after);
      if (!before) result.changed = true;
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
  result.RecordDifferences(host, nullptr, after);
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
