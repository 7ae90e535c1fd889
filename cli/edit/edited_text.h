// The text of a settings file as a person edited it, checked before the
// component reads it.
//
// The component's reader is lenient by design: an entry it cannot read is
// dropped without a word, and junk between entries is passed over. A person
// who mistyped a value would then lose it silently, so an edited text is
// first scanned as set scans a file before it rewrites it
// (settings/reader_warnings.h): what the scan finds lost refuses the save.
// The scan is linear in the text. A text the reader cannot read at all is
// refused with the place where the reader fails.
//
// Threads: like the host, single-threaded.
#ifndef PDFSETTINGS_CLI_EDIT_EDITED_TEXT_H
#define PDFSETTINGS_CLI_EDIT_EDITED_TEXT_H

#include <string>
#include <string_view>

namespace pdfcli {

// The text without a UTF-8 byte-order mark at its start (editors on
// Windows add one).
std::string WithoutByteOrderMark(std::string text);

// "" when the component's reader keeps every entry of text; otherwise where
// the reader fails, or each loss, with its line and column.
std::string DroppedEntriesProblem(std::string_view text);

}  // namespace pdfcli

#endif  // PDFSETTINGS_CLI_EDIT_EDITED_TEXT_H
