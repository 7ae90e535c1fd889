// How the differences of settings_diff.h are shown, the same by diff and by
// every command's --dry-run and --json:
//
//   ~ KEY: A-VALUE -> B-VALUE    the values differ
//   - KEY: A-VALUE               only A has the key
//   + KEY: B-VALUE               only B has the key
//   ~ KEY: length 4 -> 3         the arrays have different lengths
//
// and as JSON {"changed": {KEY: [A, B]}, "only_a": {KEY: A}, "only_b": {KEY:
// B}, "lengths": {KEY: [A-LENGTH, B-LENGTH]}}, KEY the path as get takes it
// and values as show --json gives them.
//
// Threads: like the host, single-threaded.
#ifndef PDFSETTINGS_CLI_SETTINGS_DIFFERENCE_REPORT_H
#define PDFSETTINGS_CLI_SETTINGS_DIFFERENCE_REPORT_H

#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "json/json_writer.h"
#include "settings/settings_diff.h"

namespace pdfcli {

void PrintDifferences(std::ostream& out, const HostApi& host,
                      const std::vector<ValueDifference>& found);

// The JSON object, written as one value of writer.
void WriteDifferencesJson(JsonWriter& writer, const HostApi& host,
                          const std::vector<ValueDifference>& found);

// The same object as a document, to be part of a larger one.
nlohmann::ordered_json DifferencesJson(
    const HostApi& host, const std::vector<ValueDifference>& found);

}  // namespace pdfcli

#endif  // PDFSETTINGS_CLI_SETTINGS_DIFFERENCE_REPORT_H
