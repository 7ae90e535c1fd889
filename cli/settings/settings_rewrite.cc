#include "settings/settings_rewrite.h"

#include <filesystem>
#include <system_error>

#include "component/host_stream.h"
#include "component/pos_values.h"
#include "files/numbered_backup.h"
#include "files/safe_write.h"
#include "files/shown_path.h"
#include "input/settings_source.h"
#include "settings/unwritable_value.h"

namespace pdfcli {

namespace {

// The text the component's writer makes of settings.
std::string WrittenText(Session& session, const ContainerRef& settings) {
  const ContainerRef stream =
      session.settings().GetJobOptionsData(settings.get());
  return ReadStream(session.host(), stream.get());
}

// Calls change on settings and answers whether there is something to
// write: with differences, from a copy of what they were (recorded in
// result); else from the text the writer makes before and after, which
// costs the text, not a copy of every object.
bool Changed(Session& session, const ContainerRef& settings,
             const std::function<bool(const ContainerRef&)>& change,
             bool toItself, bool differences, WriteResult& result) {
  if (differences) {
    const HostApi& host = session.host();
    const ContainerRef before =
        CloneOf(host, session.settings().GetSettings(settings.get()));
    if (!change(settings)) return false;
    result.RecordDifferences(host, before.get(),
                             session.settings().GetSettings(settings.get()));
    return result.changed || !toItself;
  }
  if (!toItself) {
    result.changed = change(settings);
    return result.changed;
  }
  const std::string before = WrittenText(session, settings);
  if (!change(settings)) return false;
  // The writer makes no text of a value it cannot write: such settings go
  // on to the write, which names the value.
  result.changed =
      WrittenText(session, settings) != before ||
      FirstUnwritableValue(session.host(),
                           session.settings().GetSettings(settings.get()));
  return result.changed;
}

}  // namespace

bool RewriteSettings(Session& session, const std::string& file,
                     const std::string& target, const std::string& schema,
                     const std::function<bool(const ContainerRef&)>& change,
                     const WriteMode& mode, WriteResult* result) {
  WriteResult ignored;
  WriteResult& outcome = result != nullptr ? *result : ignored;
  outcome.file = target;
  // Step 1 of the write path (files/safe_write.h): the link rule on both
  // paths; a dry run stops after it, before the lock.
  SafeWrite write(target, SafeWrite::Mode::kReplace, file);
  if (mode.dryRun) {
    const ContainerRef settings = OpenSettings(session, file, schema);
    return Changed(session, settings, change, target == file, mode.differences,
                   outcome);
  }
  write.Lock();
  const ContainerRef settings =
      write.Read([&] { return OpenSettings(session, file, schema); });
  if (!Changed(session, settings, change, target == file, mode.differences,
               outcome))
    return false;
  if (mode.backup) {
    write.BeforeMove([&] { outcome.backup = KeepNumberedBackup(target); });
  }
  write.WriteOrRefuse([&](const std::string& path) {
    WriteSettings(session, settings, path, target);
  });
  outcome.written = true;
  return true;
}

void WriteSettings(Session& session, const ContainerRef& settings,
                   const std::string& target, const std::string& named) {
  if (const auto unwritable = FirstUnwritableValue(
          session.host(), session.settings().GetSettings(settings.get()))) {
    throw Failure("cannot write the settings file " + Shown(named) + ": " +
                  UnwritableValueWords(*unwritable) +
                  ".\nNothing was written.");
  }
#if defined(_WIN32)
  // Windows refuses to replace a file with the read-only attribute for
  // every user, but Wine run as root does not; checked here, so that the
  // attribute refuses the change on both.
  namespace fs = std::filesystem;
  std::error_code ignored;
  const fs::file_status status =
      fs::status(fs::path(std::u8string(named.begin(), named.end())), ignored);
  if (fs::is_regular_file(status) &&
      (status.permissions() & fs::perms::owner_write) == fs::perms::none) {
    throw Failure("cannot write the settings file " + Shown(named) +
                  ": it has the read-only attribute.\nNothing was "
                  "written; clear the attribute (attrib -r) to change it.");
  }
#endif
  ErrorRef error;
  try {
    error = session.settings().Write(settings.get(), target);
  } catch (const ProcedureFailure& failure) {
    throw Failure(
        WriteFailure(session, settings.get(), target, named, failure.what()));
  }
  if (error)
    throw Failure(
        WriteFailure(session, settings.get(), target, named, error.Message()));
}

}  // namespace pdfcli
