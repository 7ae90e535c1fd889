// What a value given on the command line most likely meant, when it is no
// joboptions value: the common mistakes of a newcomer, each with its fix.
//
//   yes, on, True, TRUE        true (the words are lower case)
//   no, off, False, FALSE      false
//   Right, Left2, A.B          /Right: a name begins with /
//   http://example.org, a b    (http://example.org): a text stands in
//                              parentheses
//
// Threads: pure function. Nothing throws but std::bad_alloc.
#ifndef PDFSETTINGS_CLI_SETTINGS_VALUE_HINT_H
#define PDFSETTINGS_CLI_SETTINGS_VALUE_HINT_H

#include <string>
#include <string_view>

namespace pdfcli {

// "did you mean /Right? ..." for a message, or empty when nothing fits.
std::string ValueHint(std::string_view text);

}  // namespace pdfcli

#endif  // PDFSETTINGS_CLI_SETTINGS_VALUE_HINT_H
