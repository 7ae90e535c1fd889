// A POS value as joboptions text on one line, in the forms of the
// component's writer: "true" and "false" bare, other strings as /Name,
// "JoboptionsString" bindata as (bytes), "JoboptionsUnicodeString" bindata
// as <bytes>, numbers as number_text.h writes them, arrays as [a b c] and
// dictionaries as << /Key value ... >>, in their iteration order. The
// bytes of strings and names are written as stored.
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
#ifndef PDFSETTINGS_CLI_VALUES_VALUE_TEXT_H
#define PDFSETTINGS_CLI_VALUES_VALUE_TEXT_H

#include <string>
#include <string_view>

#include "values/host_api.h"

namespace pdfcli {

// key, when not empty, is the key the value stands under (it decides the
// form of a number under CompatibilityLevel and SyntheticBoldness).
std::string ValueText(const HostApi& host, POSObject value,
                      std::string_view key = {});

}  // namespace pdfcli

#endif  // PDFSETTINGS_CLI_VALUES_VALUE_TEXT_H
