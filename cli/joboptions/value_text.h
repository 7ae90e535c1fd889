// A POS value as joboptions text on one line, for people to read: "true"
// and "false" bare, other strings as /Name, "JoboptionsString" bindata as
// (bytes), numbers exactly as they are held (number_text.h), arrays as
// [a b c] and dictionaries as << /Key value ... >>, in their iteration
// order. A "JoboptionsUnicodeString" bindata is <bytes>, unless its bytes
// are the hex digits of UTF-16 text with its mark FEFF: then it is that text
// decoded and marked, "Small files" (decoded), with " and \ escaped. The
// line is shown text (shown_text.h): bytes that are not UTF-8 become U+FFFD
// and control characters are escaped.
//
// What no settings file can hold still gets a line, marked by its type: a
// bindata of another type (such as KalderData) as TYPE{bytes} and a Unicode
// string as UnicodeString{text}, with CR, LF, TAB, "\", "}" and other
// control bytes escaped (\r, \n, \t, \\, \}, \xHH) so that the text stays on
// one line; a null value as "null".
//
// Failure: a value nesting deeper than 256 levels (a dictionary that holds
// itself) throws std::runtime_error; nothing else throws but bad_alloc.
// Threads: like the host, single-threaded.
#ifndef PDFSETTINGS_CLI_JOBOPTIONS_VALUE_TEXT_H
#define PDFSETTINGS_CLI_JOBOPTIONS_VALUE_TEXT_H

#include <optional>
#include <string>
#include <string_view>

#include "component/host_api.h"

namespace pdfcli {

std::string ValueText(const HostApi& host, POSObject value);

// The same line for a program to read back: <...> strings stay hex and
// nothing is escaped, so that the line is joboptions text again (numbers are
// exact, and so read back to the same value).
std::string JoboptionsLine(const HostApi& host, POSObject value);

// The text of UTF-16 hex digits with their mark FEFF (white space between
// them allowed), as UTF-8; nothing when the bytes are not such a text (an
// odd digit, a lone surrogate, no mark).
std::optional<std::string> DecodedHexText(std::string_view hexBytes);

}  // namespace pdfcli

#endif  // PDFSETTINGS_CLI_JOBOPTIONS_VALUE_TEXT_H
