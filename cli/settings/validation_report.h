// How validation results are printed, the same by validate, set and new:
//
//   FILE: valid                       (or)   FILE: N problems
//     KEY: MESSAGE                           one line a failure
//     KEY: MESSAGE (already in the file)     set: a failure the file had
//     unknown keys (not checked): A, B (did you mean C?)
//                                            keys the schema does not know
//     warning: line 3, column 5: MESSAGE     what the reader passes over
//
// The KEY and MESSAGE of a failure are the user's words of it
// (settings/failure_words.h) where they were made, else the component's.
// As the JSON of validate --json: {"file", "valid", "failures": [{"Key",
// "ErrorMsg", "FileKey", "Message"}, ...], "unknown_keys": [...],
// "warnings": [...]}, Key and ErrorMsg the component's, FileKey and Message
// the user's words; or {"file", "valid": false, "error"} for a file that
// could not be read or validated.
//
// Text output is shown text (text/shown_text.h); JSON has U+FFFD for
// bytes that are not UTF-8 and is otherwise exact.
// Threads: pure functions of their arguments.
#ifndef PDFSETTINGS_CLI_SETTINGS_VALIDATION_REPORT_H
#define PDFSETTINGS_CLI_SETTINGS_VALIDATION_REPORT_H

#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "schema/schema_keys.h"
#include "settings/failure_words.h"
#include "settings/reader_warnings.h"
#include "settings/settings_failures.h"

namespace pdfcli {

struct ValidationResult {
  std::vector<SettingsFailure> failures;
  // The failures in the user's words, one for each; empty when not made.
  std::vector<ShownFailure> shown;
  std::vector<std::string> unknownKeys;
  // For each of the first kShownUnknownKeys unknown keys (those text output
  // names) the known key it most likely means, or "".
  std::vector<std::string> suggestions;
  std::vector<ReaderWarning> warnings;  // what the reader passes over
  // Whether the command refuses the unknown keys (import and merges
  // without --allow-unknown): the settings are then not called valid.
  bool unknownRefused = false;

  // An unknown key, with the known key it most likely means.
  void AddUnknownKey(const std::string& key, const SchemaKeys& keys);
};

// Text output names the first kShownUnknownKeys unknown keys of a file, then
// how many more; --json names them all.
inline constexpr std::size_t kShownUnknownKeys = 20;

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

#endif  // PDFSETTINGS_CLI_SETTINGS_VALIDATION_REPORT_H
