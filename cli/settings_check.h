// Validation of an open settings object as the commands ask for it: the
// failures that IsPDFSettingsValid answers, and the top-level keys that the
// schema does not know (validation ignores them).
//
// Failure: ProcedureFailure when IsPDFSettingsValid fails (its schema cannot
// be read, for example).
// Threads: main thread only.
#ifndef PDFSETTINGS_CLI_SETTINGS_CHECK_H
#define PDFSETTINGS_CLI_SETTINGS_CHECK_H

#include "session.h"
#include "validation_report.h"
#include "values/schema_keys.h"

namespace pdfcli {

// keys: null leaves the unknown keys out.
ValidationResult CheckSettings(Session& session, KOBContainer settings,
                               const SchemaKeys* keys);

// The failures alone.
std::vector<SettingsFailure> FailuresOfSettings(Session& session,
                                                KOBContainer settings);

}  // namespace pdfcli

#endif  // PDFSETTINGS_CLI_SETTINGS_CHECK_H
