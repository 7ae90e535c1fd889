#include "settings/settings_merge.h"

#include "component/pos_values.h"
#include "input/settings_source.h"
#include "json/json_values.h"
#include "json/merge_patch.h"
#include "settings/reader_warnings.h"
#include "settings/settings_check.h"
#include "settings/settings_rewrite.h"

namespace pdfcli {
bool MergeIntoSettings(Session& session, const MergeRequest& request,
                       const ContainerRef& settings, MergeOutcome& outcome) {
  const HostApi& host = session.host();
  SettingsCalls& calls = session.settings();
  RefuseLosingRewrite(request.file, request.force);
  const auto failuresBefore = [&] {
    try {
      outcome.before = FailuresOfSettings(session, settings.get());
    } catch (const ProcedureFailure& failure) {
      throw Failure("cannot validate " + Shown(request.file) + ": " +
                    failure.what());
    }
  };
  const POSObject own = calls.GetSettings(settings.get());
  MergeChanges changes;
  try {
    changes = MergeChangesOf(host, own, *request.patch);
  } catch (const JsonValueError& error) {
    throw Failure(request.patchName + " " + error.what() +
                  "; nothing was written.");
  }
  // The failures the file had are only told beside new ones. A
  // SetSettings that fails leaves the settings as they were, so they are
  // asked for afterwards, and the settings validated once, unless
  // removals change the settings first.
  const bool beforeFirst = !changes.removals.empty();
  if (beforeFirst) failuresBefore();
  if (!changes.changes && request.target == request.file) return false;
  if (request.knownKeys != nullptr) {
    for (const auto& [key, value] : changes.values) {
      if (!request.knownKeys->Knows(key)) {
        outcome.result.AddUnknownKey(key, *request.knownKeys);
        outcome.result.unknownRefused = true;
      }
    }
  }
  try {
    for (const std::string& key : changes.removals) Remove(host, own, key);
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
  if (!outcome.result.failures.empty() || !outcome.result.unknownKeys.empty()) {
    // In the words validate prints them, which look at the values that
    // failed: the settings as they would have become. (With failures the
    // settings did not take the changes, so own is still theirs.)
    if (!outcome.result.failures.empty()) {
      const ContainerRef changed = CloneOf(host, own);
      for (const auto& [key, value] : changes.values) {
        Put(host, changed.get(), key, value.get());
      }
      outcome.result.shown = ShownFailures(session, request.schemaText,
                                           changed.get(), outcome.result.failures);
    }
    if (!beforeFirst) failuresBefore();
    outcome.kind = MergeOutcome::Kind::kRefused;
    return false;
  }
  return true;
}

MergeOutcome MergeIntoFile(Session& session, const MergeRequest& request) {
  MergeOutcome outcome;
  const auto change = [&](const ContainerRef& settings) {
    return MergeIntoSettings(session, request, settings, outcome);
  };
  if (RewriteSettings(session, request.file, request.target, request.schemaText,
                      change, request.mode, &outcome.write)) {
    outcome.kind = MergeOutcome::Kind::kWritten;
  }
  outcome.write.validation = outcome.result;
  return outcome;
}

}  // namespace pdfcli
