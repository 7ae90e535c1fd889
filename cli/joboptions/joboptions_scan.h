// The program's own scan of a joboptions text, made to find what the
// component's reader passes over without a word. It follows the reader's
// rules byte for byte (what a key search passes over, where each value
// ends, which entries are dropped and which texts fail the read) but builds
// no values: it only notes places.
//
// It notes:
// - an entry the reader drops (a string or hex string never closed, a name
//   of 256 bytes or more), and an array dropped with its entry;
// - text that the search for the next key passes over ('junk', the 'e3' of
//   '1e3', the 'c)' of '(a(b)c)');
// - a key given twice in one dictionary (the later value wins);
// - a settings key /KalderData, the name under which the reader keeps the
//   text after the dictionary (the page-device part): that text replaces
//   the entry's value, or the value is taken for that text;
// - a hex string holding bytes other than hex digits and white space;
// - a number that the reader takes otherwise than it reads: an integer
//   with a leading 0 (octal: 010 is 8), one outside the signed 32-bit range
//   (clamped: 2147483648 is 2147483647), a number the reader stops short of
//   its token (1e3 is 1, and e3 is passed over), and a real too large for a
//   double (infinite); each says what the number became.
// When the reader would fail, it says at which byte and what was expected,
// and names a UTF-8 byte-order mark or UTF-16 text as the likely cause.
// Whether the text holds settings at all is counted too.
//
// Places are offsets into the text; PlaceOf turns one into a line and
// column (both from 1, the column counted in bytes; CR, LF and CR LF each
// end a line).
//
// Threads: pure functions. Nothing throws but std::bad_alloc.
#ifndef PDFSETTINGS_CLI_JOBOPTIONS_JOBOPTIONS_SCAN_H
#define PDFSETTINGS_CLI_JOBOPTIONS_JOBOPTIONS_SCAN_H

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pdfcli {

enum class ScanNoteKind {
  kDroppedEntry,  // the reader drops the entry: a rewrite loses it
  kPassedOver,    // the reader passes the text over: a rewrite loses it
  kDuplicateKey,  // the earlier value is lost on reading
  kNotHex,        // kept as it stands; no value is lost
  kTailKey,       // a settings key KalderData: lost as a setting
  kNumberTaken,   // kept as the reader took it; a rewrite writes that
};

// Whether a rewrite of the text loses what a note of this kind names.
bool Loses(ScanNoteKind kind);

struct ScanNote {
  ScanNoteKind kind;
  std::size_t offset;
  std::string message;  // reads after "line L, column C: "
};

struct ScanFailure {
  std::size_t offset;
  std::string message;  // reads after "line L, column C: "
};

struct ScanResult {
  std::vector<ScanNote> notes;
  std::optional<ScanFailure> failure;  // the reader would fail
  // The entries of the settings dictionary the reader keeps (a key given
  // twice counted once; KalderData, where the reader keeps the text after
  // the dictionary, not counted).
  std::size_t entries = 0;
  // A text that holds no settings and looks like UTF-16 (zero bytes
  // between ASCII bytes).
  bool looksUtf16 = false;
};

ScanResult ScanJoboptions(std::string_view text);

struct TextPlace {
  std::size_t line;
  std::size_t column;
};

// The line starts of a text, found once, when the first place is asked
// for, so that many places cost little and a text without any costs
// nothing. The index views the text, which must outlive it; one thread at a
// time.
class LineIndex {
 public:
  explicit LineIndex(std::string_view text) : text_(text) {}
  TextPlace PlaceOf(std::size_t offset) const;
  // "line 3, column 12"
  std::string PlaceText(std::size_t offset) const;

 private:
  const std::vector<std::size_t>& Starts() const;

  std::string_view text_;
  mutable std::vector<std::size_t> starts_;  // empty until first needed
};

// One place, for a single use.
TextPlace PlaceOf(std::string_view text, std::size_t offset);
std::string PlaceText(std::string_view text, std::size_t offset);

// Whether a rewrite of the text (the component writes only what it read)
// would lose something of it.
bool LosesEntries(const ScanResult& scan);

}  // namespace pdfcli

#endif  // PDFSETTINGS_CLI_JOBOPTIONS_JOBOPTIONS_SCAN_H
