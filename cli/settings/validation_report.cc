/*
 * Turns one validation result into text lines or into a JSON object, leaving the result as it is.
 * Failures and their user's words are two lists matched by index, and so are unknown keys and
 * suggestions. AddUnknownKey keeps the second pair in step; the printing copes with either partner
 * list being empty.
 */
#include "settings/validation_report.h"

#include <algorithm>

#include "text/shown_text.h"
#include "text/utf8.h"

namespace pdfcli {

void ValidationResult::AddUnknownKey(const std::string& key,
                                     const SchemaKeys& keys) {
  unknownKeys.push_back(key);
  // Only those text output names get one.
  if (suggestions.size() < kShownUnknownKeys) {
    // The empty string holds the place of a key with no near match, so that index i means the same
    // key in both lists.
    suggestions.push_back(keys.Nearest(key).value_or(""));
  }
}

void PrintValidation(std::ostream& out, const std::string& name,
                     const ValidationResult& result,
                     const std::vector<SettingsFailure>* before) {
  const std::size_t count = result.failures.size();
  out << Printable(name) << ": ";
  const std::size_t unknown = result.unknownKeys.size();
  // Refused keys make the heading only when there is no failure. With 3 failures and 2 refused
  // keys the heading is "3 problems", and the keys appear only in their list below.
  if (count == 0 && result.unknownRefused && unknown > 0) {
    out << unknown
        << (unknown == 1 ? " key the schema does not know\n"
                         : " keys the schema does not know\n");
  } else if (count == 0) {
    out << "valid\n";
  } else {
    out << count << (count == 1 ? " problem\n" : " problems\n");
  }
  // The user's words are used for every failure or for none: with a list of another length, index
  // i could pair a failure with the words of a different one.
  const bool inWords = result.shown.size() == count;
  for (std::size_t i = 0; i < count; ++i) {
    const SettingsFailure& failure = result.failures[i];
    out << "  " << Printable(inWords ? result.shown[i].fileKey : failure.key)
        << ": "
        << Printable(inWords ? result.shown[i].message : failure.message);
    // Compares the component's failures, not the user's words, so the mark does not depend on
    // whether words were made.
    if (before != nullptr &&
        std::find(before->begin(), before->end(), failure) != before->end()) {
      out << " (already in the file)";
    }
    out << "\n";
  }
  if (!result.unknownKeys.empty()) {
    out << (result.unknownRefused ? "  unknown keys:"
                                  : "  unknown keys (not checked):");
    const std::size_t named =
        std::min(result.unknownKeys.size(), kShownUnknownKeys);
    for (std::size_t i = 0; i < named; ++i) {
      out << (i == 0 ? " " : ", ") << Printable(result.unknownKeys[i]);
      // The index is checked first because suggestions may be shorter than the keys named here, or
      // empty when the unknown keys were assigned without AddUnknownKey.
      if (i < result.suggestions.size() && !result.suggestions[i].empty()) {
        out << " (did you mean " << Printable(result.suggestions[i]) << "?)";
      }
    }
    // With 23 unknown keys 20 are named and AndMore is given the other 3.
    if (named < result.unknownKeys.size()) {
      out << ", " << AndMore(result.unknownKeys.size() - named);
    }
    out << "\n";
  }
  const std::size_t shown = std::min(result.warnings.size(), kShownWarnings);
  for (std::size_t i = 0; i < shown; ++i) {
    out << "  warning: " << Printable(result.warnings[i].Text()) << "\n";
  }
  if (shown < result.warnings.size()) {
    out << "  warning: " << AndMore(result.warnings.size() - shown) << "\n";
  }
}

nlohmann::ordered_json ValidationJson(const std::string& file,
                                      const ValidationResult& result) {
  nlohmann::ordered_json json;
  json["file"] = WithReplacements(file);
  json["valid"] = result.failures.empty();
  // Made an array before the loop, so that a result without failures has an empty array here and
  // not a null or missing member.
  json["failures"] = nlohmann::ordered_json::array();
  const bool inWords = result.shown.size() == result.failures.size();
  for (std::size_t i = 0; i < result.failures.size(); ++i) {
    const SettingsFailure& failure = result.failures[i];
    nlohmann::ordered_json entry = {
        {"Key", WithReplacements(failure.key)},
        {"ErrorMsg", WithReplacements(failure.message)}};
    // Without the user's words both members repeat the component's key and message, so a program
    // can read FileKey and Message in every entry.
    entry["FileKey"] =
        WithReplacements(inWords ? result.shown[i].fileKey : failure.key);
    entry["Message"] =
        WithReplacements(inWords ? result.shown[i].message : failure.message);
    json["failures"].push_back(entry);
  }
  json["unknown_keys"] = nlohmann::ordered_json::array();
  for (const std::string& key : result.unknownKeys) {
    json["unknown_keys"].push_back(WithReplacements(key));
  }
  json["warnings"] = ReaderWarningsJson(result.warnings);
  return json;
}

// Has no failures, unknown_keys or warnings members; the error member tells this form from that of
// a validated file.
nlohmann::ordered_json ValidationErrorJson(const std::string& file,
                                           const std::string& error) {
  nlohmann::ordered_json json;
  json["file"] = WithReplacements(file);
  json["valid"] = false;
  json["error"] = WithReplacements(error);
  return json;
}

}  // namespace pdfcli
