// The text of a settings file as a person edited it, checked before the
// component reads it.
//
// The component's reader is lenient by design: an entry it cannot read is
// dropped without a word, and junk between entries is passed over. A person
// who mistyped a value would then lose it silently, so an edited text is
// first read by the program's own strict reader (joboptions/value_lexer.h): the
// settings dictionary, up to the operator setkalderparams, must be exactly
// one dictionary that the strict reader takes whole; what follows the
// operator is the page-device part, kept as the file's tail.
//
// Threads: like the host, single-threaded.
#ifndef PDFSETTINGS_CLI_EDIT_EDITED_TEXT_H
#define PDFSETTINGS_CLI_EDIT_EDITED_TEXT_H

#include <string>
#include <string_view>

#include "component/host_api.h"

namespace pdfcli {

// The text without a UTF-8 byte-order mark at its start (editors on
// Windows add one).
std::string WithoutByteOrderMark(std::string text);

// "" when the component's reader keeps every entry of text (or when text
// has no operator at all, which the component refuses itself); otherwise
// what the strict reading found, with its line.
std::string DroppedEntriesProblem(const HostApi& host, std::string_view text);

}  // namespace pdfcli

#endif  // PDFSETTINGS_CLI_EDIT_EDITED_TEXT_H
