// What the component's reader passes over in a settings file without a
// word, found by the program's own scan of the file's bytes
// (joboptions/joboptions_scan.h), as warnings for validate and show, and the
// refusal of set to rewrite a file that would lose entries by it.
//
// The scan is linear in the text, and its verdict is the one check of
// whether a rewrite loses entries (LossesText).
//
// Warnings: an entry the reader drops, text it passes over, a key given
// twice, a hex string holding other bytes than hex digits and white space,
// each with its line and column; and "holds no settings" for a file without
// any entry (empty, blank, comments only), which is valid.
//
// Failure: RefuseLosingRewrite throws Failure (exit 2) naming each loss and
// what to do. A file the program cannot read itself gives no warnings (the
// component's read then says why).
// Threads: main thread only (standard input is read once, then kept).
#ifndef PDFSETTINGS_CLI_SETTINGS_READER_WARNINGS_H
#define PDFSETTINGS_CLI_SETTINGS_READER_WARNINGS_H

#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "input/settings_source.h"
#include "joboptions/joboptions_scan.h"

namespace pdfcli {

struct ReaderWarning {
  // Line and column from 1; none for a warning about the whole file.
  std::optional<std::size_t> line;
  std::optional<std::size_t> column;
  std::string message;
  bool losesEntries = false;  // a rewrite would lose what the reader drops

  // "line 3, column 5: MESSAGE", or the message alone.
  std::string Text() const;
};

std::vector<ReaderWarning> ReaderWarningsOf(const std::string& path);
// The same for text in memory (an edited copy), and for text already
// scanned.
std::vector<ReaderWarning> ReaderWarningsOfText(std::string_view bytes);
std::vector<ReaderWarning> ReaderWarningsOfScan(std::string_view bytes,
                                                const ScanResult& scan);

// A settings file read once (input/settings_source.h's OpenSettingsOnce):
// the container the component made of it, one reference, and the warnings
// of its bytes (none when the program could not read it). The bytes are
// scanned before the component reads them, and not kept.
struct SettingsWithWarnings {
  ContainerRef settings;
  std::vector<ReaderWarning> warnings;
};
SettingsWithWarnings OpenWithWarnings(Session& session, const std::string& path,
                                      const std::string& schemaText);

// The warnings by which a rewrite would lose entries, one a line, each
// line "\n  line L, column C: MESSAGE", the first kShownWarnings of them and
// then how many more; "" when there is none. This is the
// one check of whether a rewrite loses entries: set, set --merge, apply and
// edit all ask it.
std::string LossesText(const std::vector<ReaderWarning>& warnings);

// Text output shows the first kShownWarnings warnings of a file, then
// AndMore' line for the rest; --json carries them all.
inline constexpr std::size_t kShownWarnings = 20;
// "… and N more (see --json)"
std::string AndMore(std::size_t more);

// One line a warning on err: "pdfsettings: warning: FILE: TEXT", the first
// kShownWarnings of them, then "pdfsettings: warning: FILE: … and N more
// (see --json)".
void PrintReaderWarnings(std::ostream& err, const std::string& path,
                         const std::vector<ReaderWarning>& warnings);

// [{"line", "column", "message"}, ...], line and column only where known.
nlohmann::ordered_json ReaderWarningsJson(
    const std::vector<ReaderWarning>& warnings);

// Unless force, refuses to go on when rewriting path would lose entries.
void RefuseLosingRewrite(const std::string& path, bool force);

}  // namespace pdfcli

#endif  // PDFSETTINGS_CLI_SETTINGS_READER_WARNINGS_H
