// How validation results are printed, the same by validate, set and new:
//
//   FILE: valid                       (or)   FILE: N problems
//     KEY: MESSAGE                           one line a failure
//     KEY: MESSAGE (already in the file)     set: a failure the file had
//     unknown keys (not checked): A, B       keys the schema does not know
//
// and as the JSON of validate --json: {"file", "valid", "failures": [{"Key",
// "ErrorMsg"}, ...], "unknown_keys": [...]}, or {"file", "valid": false,
// "error"} for a file that could not be read or validated.
//
// Texts that are not valid UTF-8 are shown with U+FFFD.
// Threads: pure functions of their arguments.
#ifndef PDFSETTINGS_CLI_VALIDATION_REPORT_H
#define PDFSETTINGS_CLI_VALIDATION_REPORT_H

#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "values/settings_failures.h"

namespace pdfcli {

struct ValidationResult {
  std::vector<SettingsFailure> failures;
  std::vector<std::string> unknownKeys;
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
