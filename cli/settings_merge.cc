/*
 * Applies a patch to settings held in memory and writes them only once the result has been
 * accepted. MergeIntoFile notes the old failures, works out the changes, makes and validates them,
 * checks the disk and then writes. Every refusal comes before the write, so it leaves the file as
 * it was.
 */
#include "settings_merge.h"

#include "settings_check.h"
#include "settings_source.h"
#include "values/json_values.h"
#include "values/merge_patch.h"
#include "values/pos_values.h"

namespace pdfcli {
namespace {

// An exception from IsDirty is reported as a file that has gone, a true answer as one that
// changed; both stop the write.
void RefuseIfChanged(Session& session, KOBContainer settings,
                     const std::string& file) {
  bool changed = false;
  try {
    changed = session.settings().IsDirty(settings);
  } catch (const ProcedureFailure& failure) {
    throw Failure(Shown(file) + " cannot be found on disk any more (" +
                  failure.what() + "); nothing was written.");
  }
  if (changed) {
    throw Failure(Shown(file) +
                  " changed on disk after it was read; nothing was "
                  "written.\nRun the command again to change the file as it "
                  "is now.");
  }
}

}  // namespace

void WriteSettings(Session& session, KOBContainer settings,
                   const std::string& target) {
  // Write can fail in two ways, by throwing or by returning an error, and both end in the same
  // kind of Failure.
  ErrorRef error;
  try {
    error = session.settings().Write(settings, target);
  } catch (const ProcedureFailure& failure) {
    throw Failure(WriteFailure(target, failure.what()));
  }
  if (error) throw Failure(WriteFailure(target, error.Message()));
}

MergeOutcome MergeIntoFile(Session& session, const MergeRequest& request) {
  const HostApi& host = session.host();
  SettingsCalls& calls = session.settings();
  const ContainerRef settings =
      OpenSettings(session, request.file, request.schemaText);
  MergeOutcome outcome;
  // Must run before the removals below, which alter the settings in place.
  try {
    outcome.before = FailuresOfSettings(session, settings.get());
  } catch (const ProcedureFailure& failure) {
    throw Failure("cannot validate " + Shown(request.file) + ": " +
                  failure.what());
  }
  const POSObject own = calls.GetSettings(settings.get());
  MergeChanges changes;
  try {
    changes = MergeChangesOf(host, own, *request.patch);
  } catch (const JsonValueError& error) {
    throw Failure(request.patchName + " " + error.what() +
                  "; nothing was written.");
  }
  // With another target the merge goes on even without changes, so the output file still gets
  // written.
  if (!changes.changes && request.target == request.file) return outcome;

  if (request.knownKeys != nullptr) {
    // Looks only at keys the patch sets. Unknown keys already in the file, or removed by the
    // patch, cause no refusal.
    for (const auto& [key, value] : changes.values) {
      if (!request.knownKeys->Knows(key)) {
        outcome.result.unknownKeys.push_back(key);
      }
    }
  }
  try {
    for (const std::string& key : changes.removals) Remove(host, own, key);
    // SetSettings both takes the new values and answers the failures. With removals alone there is
    // nothing to hand it, so validation is asked for directly.
    if (changes.values.empty()) {
      outcome.result.failures = FailuresOfSettings(session, settings.get());
    } else {
      const ContainerRef dict = ValuesDictionary(host, changes);
      const ContainerRef failures =
          calls.SetSettings(settings.get(), dict.get());
      outcome.result.failures = FailuresOf(host, failures.get());
    }
  } catch (const ProcedureFailure& failure) {
    throw Failure("cannot validate the changed settings of " +
                  Shown(request.file) + ": " + failure.what());
  }
  // Any failure left refuses, even an old one: a file that had two and keeps one is not written.
  if (!outcome.result.failures.empty() || !outcome.result.unknownKeys.empty()) {
    outcome.kind = MergeOutcome::Kind::kRefused;
    return outcome;
  }
  // Checks the source file even when the target is another one, since the result was computed from
  // what was read there.
  RefuseIfChanged(session, settings.get(), request.file);
  WriteSettings(session, settings.get(), request.target);
  outcome.kind = MergeOutcome::Kind::kWritten;
  return outcome;
}

}  // namespace pdfcli
