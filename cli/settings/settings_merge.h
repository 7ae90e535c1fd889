// One merge patch applied to one settings file, as set --merge and apply do
// it, inside the program's guarded rewrite (settings_rewrite.h: the
// folder's lock from before the read until after the replace, the file's
// identity checked): the file is read, the patch's changes
// (json/merge_patch.h) are made on the settings object, the result is
// validated, and it is written only when it is valid, the patch adds no key
// the schema does not know (unless allowed), and the file has not changed
// on disk since it was read.
//
// Failure: CommandError (exit 2) for a file that cannot be read or written,
// one that changed on disk or is locked too long, a patch the settings
// cannot take (naming its JSON path), a validation that cannot be run;
// ProcedureFailure and HostFailure pass.
// Threads: main thread only.
#ifndef PDFSETTINGS_CLI_SETTINGS_SETTINGS_MERGE_H
#define PDFSETTINGS_CLI_SETTINGS_SETTINGS_MERGE_H

#include <ostream>
#include <string>
#include <vector>

#include "component/session.h"
#include "files/write_mode.h"
#include "json/json_document.h"
#include "schema/schema_keys.h"
#include "settings/validation_report.h"
#include "settings/write_result.h"

namespace pdfcli {

struct MergeOutcome {
  enum class Kind {
    kWritten,    // the result was written
    kUnchanged,  // the patch changes nothing; nothing was written
    kRefused,    // the result is not valid (or adds unknown keys)
  };
  Kind kind = Kind::kUnchanged;
  // kRefused: the failures of the result, and the unknown keys it adds.
  ValidationResult result;
  // The failures the file had before the change.
  std::vector<SettingsFailure> before;
  // What --json tells of it; kWritten with mode.dryRun: would be written.
  WriteResult write;
};

struct MergeRequest {
  std::string file;    // the settings file
  std::string target;  // where the result goes: file, or set's --output
  // Where a target of "-" (standard output) goes.
  std::ostream* standardOutput = nullptr;
  const JsonNode* patch = nullptr;
  std::string patchName;  // the patch as messages name it
  std::string schemaText;
  // Null: unknown keys are allowed.
  const SchemaKeys* knownKeys = nullptr;
  // Rewrite the file even when it holds entries the component's reader
  // drops (reader_warnings.h); otherwise that is refused.
  bool force = false;
  WriteMode mode;  // --dry-run, --backup
};

MergeOutcome MergeIntoFile(Session& session, const MergeRequest& request);

}  // namespace pdfcli

#endif  // PDFSETTINGS_CLI_SETTINGS_SETTINGS_MERGE_H
