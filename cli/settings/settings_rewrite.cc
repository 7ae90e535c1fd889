#include "settings/settings_rewrite.h"

#include <filesystem>
#include <system_error>

#include "component/pos_values.h"
#include "files/locked_rewrite.h"
#include "files/numbered_backup.h"
#include "input/settings_source.h"

namespace pdfcli {

namespace {

// Calls change on settings with a copy of what they were kept, records the
// difference in result, and answers whether there is something to write.
bool Changed(Session& session, const ContainerRef& settings,
             const std::function<bool(const ContainerRef&)>& change,
             bool toItself, WriteResult& result) {
  const HostApi& host = session.host();
  const ContainerRef before =
      CloneOf(host, session.settings().GetSettings(settings.get()));
  if (!change(settings)) return false;
  result.RecordDifferences(host, before.get(),
                           session.settings().GetSettings(settings.get()));
  return result.changed || !toItself;
}

}  // namespace

bool RewriteSettings(Session& session, const std::string& file,
                     const std::string& target, const std::string& schema,
                     const std::function<bool(const ContainerRef&)>& change,
                     const WriteMode& mode, WriteResult* result) {
  WriteResult ignored;
  WriteResult& outcome = result != nullptr ? *result : ignored;
  outcome.file = target;
  if (mode.dryRun) {
    CheckBeforeDryRun(file, target);
    const ContainerRef settings = OpenSettings(session, file, schema);
    return Changed(session, settings, change, target == file, outcome);
  }
  LockedRewrite rewrite(file, target);
  const ContainerRef settings =
      rewrite.Read([&] { return OpenSettings(session, file, schema); });
  if (!Changed(session, settings, change, target == file, outcome))
    return false;
  rewrite.Write([&] {
    if (mode.backup) outcome.backup = KeepNumberedBackup(target);
    WriteSettings(session, settings, target);
  });
  outcome.written = true;
  return true;
}

void WriteSettings(Session& session, const ContainerRef& settings,
                   const std::string& target) {
#if defined(_WIN32)
  // Windows refuses to replace a file with the read-only attribute for
  // every user, but Wine run as root does not; checked here, so that the
  // attribute refuses the change on both.
  namespace fs = std::filesystem;
  std::error_code ignored;
  const fs::file_status status = fs::status(
      fs::path(std::u8string(target.begin(), target.end())), ignored);
  if (fs::is_regular_file(status) &&
      (status.permissions() & fs::perms::owner_write) == fs::perms::none) {
    throw Failure("cannot write the settings file " + Shown(target) +
                  ": it has the read-only attribute.\nNothing was "
                  "written; clear the attribute (attrib -r) to change it.");
  }
#endif
  ErrorRef error;
  try {
    error = session.settings().Write(settings.get(), target);
  } catch (const ProcedureFailure& failure) {
    throw Failure(
        WriteFailure(session, settings.get(), target, failure.what()));
  }
  if (error)
    throw Failure(
        WriteFailure(session, settings.get(), target, error.Message()));
}

}  // namespace pdfcli
