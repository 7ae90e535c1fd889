// What a command that writes a settings file tells a program with --json,
// one object a file (apply: an array of them):
//
//   {"file": PATH,
//    "changed": true|false,    the file differs (or would) from what it was
//    "written": true|false,    the file was written (never with --dry-run)
//    "diff": {...},            diff --json's form, the file as it was
//                              against the result (every key in "only_b"
//                              for a file that did not exist)
//    "failures": [...],        validate --json's failures of the result
//    "unknown_keys": [...],    keys the schema does not know, when refused
//    "warnings": [...],        what the reader passed over in the file
//    "backup": PATH,           only when --backup kept the old file
//    "error": MESSAGE}         only on exit 2: why nothing was written
//
// The text form (without --json) of a dry run is the diff's lines
// (difference_report.h).
//
// Ownership: a result owns its texts; the differences are made into JSON
// when recorded, so that no component object is held.
// Threads: like the host, single-threaded.
#ifndef PDFSETTINGS_CLI_SETTINGS_WRITE_RESULT_H
#define PDFSETTINGS_CLI_SETTINGS_WRITE_RESULT_H

#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <string>

#include "component/host_api.h"
#include "settings/validation_report.h"

namespace pdfcli {

struct WriteResult {
  std::string file;
  bool changed = false;
  bool written = false;
  nlohmann::ordered_json diff;  // null until recorded
  std::string diffText;         // the diff's lines
  ValidationResult validation;
  std::optional<std::string> backup;
  std::optional<std::string> error;

  // Records how before (a dictionary; null: no file) differs from after,
  // and sets changed.
  void RecordDifferences(const HostApi& host, POSObject before,
                         POSObject after);
};

nlohmann::ordered_json WriteResultJson(const WriteResult& result);

// The result of a write that could not be made (exit 2).
WriteResult ErrorResult(const std::string& file, const std::string& error);

// One result as a JSON document, or several as an array, with a line end.
std::string WriteResultsText(const std::vector<WriteResult>& results,
                             bool asArray);

}  // namespace pdfcli

#endif  // PDFSETTINGS_CLI_SETTINGS_WRITE_RESULT_H
