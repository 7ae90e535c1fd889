// How validation results are printed, the same by validate, set and new:
//
//   FILE: valid                       (or)   FILE: N problems
//     KEY: MESSAGE                           one line a failure
//     KEY: MESSAGE (already in the file)     set: a failure the file had
//     unknown keys (not checked): A, B       keys the schema does not know
//     warning: line 3, column 5: MESSAGE     what the reader passes over
//
// and as the JSON of validate --json: {"file", "valid", "failures": [{"Key",
// "ErrorMsg"}, ...], "unknown_keys": [...], "warnings": [...]}, or {"file",
// "valid": false, "error"} for a file that could not be read or validated.
//
// Text output is shown text (values/shown_text.h); JSON has U+FFFD for
// bytes that are not UTF-8 and is otherwise exact.
// Threads: pure functions of their arguments.
#ifndef PDFSETTINGS_CLI_VALIDATION_REPORT_H
#define PDFSETTINGS_CLI_VALIDATION_REPORT_H

#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "reader_warnings.h"
#include "values/settings_failures.h"

namespace pdfcli {

struct ValidationResult {
  std::vector<SettingsFailure> failures;
  std::vector<std::string> unknownKeys;
  std::vector<ReaderWarning> warnings;  // what the reader passes over
};

// before: the failures the settings had before a change; those among
// result.failures are marked. Null: nothing is marked.
void PrintValidation(std::ostream& out, const std::string& name,
                     const ValidationResult& result,
                     const std::vector<SettingsFailure>* before = nullptr);

nlohmann::ordered_json ValidationJson(const std::string& file,
                                      const ValidationResult& result);
nlohmann::ordered_json ValidationErrorJson(const std::string& file,
                                           const std::string& error);

}  // namespace pdfcli

#endif  // PDFSETTINGS_CLI_VALIDATION_REPORT_H
