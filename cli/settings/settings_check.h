// Validation of an open settings object as the commands ask for it: the
// failures that IsPDFSettingsValid answers, and the top-level keys that the
// schema does not know (validation ignores them), each with the known key
// it most likely means.
//
// Failure: ProcedureFailure when IsPDFSettingsValid fails (its schema cannot
// be read, for example).
// Threads: main thread only.
#ifndef PDFSETTINGS_CLI_SETTINGS_SETTINGS_CHECK_H
#define PDFSETTINGS_CLI_SETTINGS_SETTINGS_CHECK_H

#include "component/session.h"
#include "schema/schema_keys.h"
#include "settings/failure_words.h"
#include "settings/validation_report.h"

namespace pdfcli {

// keys: null leaves the unknown keys out. The failures are also put in the
// user's words (settings/failure_words.h), with schemaText, the text the
// settings were made with.
ValidationResult CheckSettings(Session& session, KOBContainer settings,
                               const SchemaKeys* keys,
                               const std::string& schemaText);

// The failures of settings in the user's words, one for each; none when
// the schema text cannot be read.
// settings: the settings dictionary the failures are about.
std::vector<ShownFailure> ShownFailures(
    Session& session, const std::string& schemaText, POSObject settings,
    const std::vector<SettingsFailure>& failures);

// The failures alone.
std::vector<SettingsFailure> FailuresOfSettings(Session& session,
                                                KOBContainer settings);

}  // namespace pdfcli

#endif  // PDFSETTINGS_CLI_SETTINGS_SETTINGS_CHECK_H
