/*
 * Keeps what happened to one file and turns it into JSON. RecordDifferences needs the component's
 * objects and reduces them to JSON and text at once, so that WriteResultJson can run later without
 * a host. The latter takes its validation members from ValidationJson, which keeps their form the
 * same as validate's.
 */
#include "settings/write_result.h"

#include <sstream>

#include "component/pos_values.h"
#include "json/value_json.h"
#include "settings/difference_report.h"
#include "settings/settings_diff.h"
#include "text/utf8.h"

namespace pdfcli {

void WriteResult::RecordDifferences(const HostApi& host, POSObject before,
                                    POSObject after) {
  // Declared outside the block because before becomes a bare pointer into it: the empty dictionary
  // must live until the differences have been printed.
  ContainerRef empty;
  if (before == nullptr) {
    empty = NewDict(host);
    before = empty.get();
  }
  const std::vector<ValueDifference> found =
      SettingsDifferences(host, before, after);
  changed = !found.empty();
  diff = DifferencesJson(host, found);
  std::ostringstream lines;
  PrintDifferences(lines, host, found);
  diffText = lines.str();
}

nlohmann::ordered_json WriteResultJson(const WriteResult& result) {
  nlohmann::ordered_json json;
  json["file"] = WithReplacements(result.file);
  json["changed"] = result.changed;
  json["written"] = result.written;
  // A null diff means that none was recorded, as after ErrorResult. The four empty objects then
  // give a program the same members to read as a recorded diff.
  json["diff"] =
      result.diff.is_null()
          ? nlohmann::ordered_json{{"changed",
                                    nlohmann::ordered_json::object()},
                                   {"only_a", nlohmann::ordered_json::object()},
                                   {"only_b", nlohmann::ordered_json::object()},
                                   {"lengths",
                                    nlohmann::ordered_json::object()}}
          : result.diff;
  // Only three members are taken over; the file and valid members of the validation are left out.
  const nlohmann::ordered_json validation =
      ValidationJson(result.file, result.validation);
  json["failures"] = validation["failures"];
  json["unknown_keys"] = validation["unknown_keys"];
  json["warnings"] = validation["warnings"];
  // backup and error are left out when not set, rather than written as null.
  if (result.backup) json["backup"] = WithReplacements(*result.backup);
  if (result.error) json["error"] = WithReplacements(*result.error);
  return json;
}

// changed and written keep their default false, and the validation stays empty.
WriteResult ErrorResult(const std::string& file, const std::string& error) {
  WriteResult result;
  result.file = file;
  result.error = error;
  return result;
}

std::string WriteResultsText(const std::vector<WriteResult>& results,
                             bool asArray) {
  // A single result becomes a bare object only when asArray is false. No results give an empty
  // array either way, so front() is not reached on an empty list.
  if (!asArray && results.size() == 1)
    return JsonText(WriteResultJson(results.front())) + "\n";
  nlohmann::ordered_json array = nlohmann::ordered_json::array();
  for (const WriteResult& result : results)
    array.push_back(WriteResultJson(result));
  return JsonText(array) + "\n";
}

}  // namespace pdfcli
