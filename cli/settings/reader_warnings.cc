#include "settings/reader_warnings.h"

#include "errors/command_error.h"
#include "input/settings_source.h"
#include "joboptions/joboptions_scan.h"
#include "text/shown_text.h"
#include "text/utf8.h"

namespace pdfcli {

std::string ReaderWarning::Text() const {
  if (!line) return message;
  return "line " + std::to_string(*line) + ", column " +
         std::to_string(*column) + ": " + message;
}

std::vector<ReaderWarning> ReaderWarningsOf(const std::string& path) {
  std::vector<ReaderWarning> warnings;
  const std::optional<std::string> bytes = SettingsBytes(path);
  if (!bytes) return warnings;
  const ScanResult scan = ScanJoboptions(*bytes);
  if (scan.failure) return warnings;
  const LineIndex lines(*bytes);
  for (const ScanNote& note : scan.notes) {
    const TextPlace place = lines.PlaceOf(note.offset);
    warnings.push_back(
        {place.line, place.column, note.message, Loses(note.kind)});
  }
  if (scan.entries == 0) {
    warnings.push_back(
        {std::nullopt, std::nullopt,
         scan.looksUtf16
             ? "holds no settings: it looks like UTF-16 text, which the "
               "reader does not take; save it as UTF-8 (or ASCII) text"
             : "holds no settings",
         false});
  }
  return warnings;
}

void PrintReaderWarnings(std::ostream& err, const std::string& path,
                         const std::vector<ReaderWarning>& warnings) {
  for (const ReaderWarning& warning : warnings) {
    err << "pdfsettings: warning: " << Shown(path) << ": "
        << Printable(warning.Text()) << "\n";
  }
}

nlohmann::ordered_json ReaderWarningsJson(
    const std::vector<ReaderWarning>& warnings) {
  nlohmann::ordered_json json = nlohmann::ordered_json::array();
  for (const ReaderWarning& warning : warnings) {
    nlohmann::ordered_json entry;
    if (warning.line) {
      entry["line"] = *warning.line;
      entry["column"] = *warning.column;
    }
    entry["message"] = WithReplacements(warning.message);
    json.push_back(entry);
  }
  return json;
}

void RefuseLosingRewrite(const std::string& path, bool force) {
  if (force) return;
  std::string losses;
  for (const ReaderWarning& warning : ReaderWarningsOf(path)) {
    if (warning.losesEntries) losses += "\n  " + Printable(warning.Text());
  }
  if (losses.empty()) return;
  throw Failure(Shown(path) +
                " holds text that the component's reader passes over, which "
                "a rewrite would lose:" +
                losses +
                "\nNothing was written. Mend the file, or give --force to "
                "write it without that text.");
}

}  // namespace pdfcli
