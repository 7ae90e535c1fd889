/*
 * Turns the scan of a settings file's bytes into warnings, and those into printed lines, JSON or
 * the refusal of a rewrite. Whether they start from a path, from text or from opening the
 * settings, the ways in meet in ReaderWarningsOfScan, so the same bytes get the same warnings
 * everywhere. Printed text stops at kShownWarnings and counts the rest; the JSON carries them all.
 */
#include "settings/reader_warnings.h"

#include <algorithm>

#include "errors/command_error.h"
#include "input/settings_source.h"
#include "joboptions/joboptions_scan.h"
#include "text/shown_text.h"
#include "text/utf8.h"

namespace pdfcli {

std::string ReaderWarning::Text() const {
  // Line and column are set together or not at all, so testing the line is enough before both are
  // read.
  if (!line) return message;
  return "line " + std::to_string(*line) + ", column " +
         std::to_string(*column) + ": " + message;
}

std::vector<ReaderWarning> ReaderWarningsOf(const std::string& path) {
  const std::optional<std::string> bytes = SettingsBytes(path);
  if (!bytes) return {};
  return ReaderWarningsOfText(*bytes);
}

SettingsWithWarnings OpenWithWarnings(Session& session, const std::string& path,
                                      const std::string& schemaText) {
  SettingsWithWarnings opened;
  opened.settings =
      OpenSettingsOnce(session, path, schemaText, [&](std::string_view bytes) {
        opened.warnings = ReaderWarningsOfText(bytes);
      });
  return opened;
}

std::vector<ReaderWarning> ReaderWarningsOfText(std::string_view bytes) {
  return ReaderWarningsOfScan(bytes, ScanJoboptions(bytes));
}

std::vector<ReaderWarning> ReaderWarningsOfScan(std::string_view bytes,
                                                const ScanResult& scan) {
  std::vector<ReaderWarning> warnings;
  // After a failed scan not even the warning about holding no settings is given.
  if (scan.failure) return warnings;
  const LineIndex lines(bytes);
  for (const ScanNote& note : scan.notes) {
    const TextPlace place = lines.PlaceOf(note.offset);
    warnings.push_back(
        {place.line, place.column, note.message, Loses(note.kind)});
  }
  // This warning is marked as losing nothing, so LossesText passes over it and it does not by
  // itself stop a rewrite.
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

std::string AndMore(std::size_t more) {
  return "\u2026 and " + std::to_string(more) + " more (see --json)";
}

void PrintReaderWarnings(std::ostream& err, const std::string& path,
                         const std::vector<ReaderWarning>& warnings) {
  const std::size_t shown = std::min(warnings.size(), kShownWarnings);
  for (std::size_t i = 0; i < shown; ++i) {
    err << "pdfsettings: warning: " << Shown(path) << ": "
        << Printable(warnings[i].Text()) << "\n";
  }
  // With 23 warnings, 20 lines are printed and this one stands for the other 3.
  if (shown < warnings.size()) {
    err << "pdfsettings: warning: " << Shown(path) << ": "
        << AndMore(warnings.size() - shown) << "\n";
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
    // The JSON library's dump throws by default on text that is not valid UTF-8, so the message
    // goes in only after WithReplacements.
    entry["message"] = WithReplacements(warning.message);
    json.push_back(entry);
  }
  return json;
}

std::string LossesText(const std::vector<ReaderWarning>& warnings) {
  std::string losses;
  std::size_t lost = 0;
  for (const ReaderWarning& warning : warnings) {
    if (!warning.losesEntries) continue;
    // Counting goes on past the limit so that the last line can tell how many were left out: of 25
    // losses 20 are listed and 5 counted.
    if (++lost <= kShownWarnings) losses += "\n  " + Printable(warning.Text());
  }
  if (lost > kShownWarnings) {
    losses += "\n  \u2026 and " + std::to_string(lost - kShownWarnings) +
              " more (see validate --json)";
  }
  return losses;
}

void RefuseLosingRewrite(const std::string& path, bool force) {
  // With force the file is not even read for its warnings.
  if (force) return;
  const std::string losses = LossesText(ReaderWarningsOf(path));
  if (losses.empty()) return;
  throw Failure(Shown(path) +
                " holds text that the component's reader passes over, which "
                "a rewrite would lose:" +
                losses +
                "\nNothing was written. Mend the file, or give --force to "
                "write it without that text.");
}

}  // namespace pdfcli
