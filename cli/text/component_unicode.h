// The component's rule for the byte order of a text it keeps as a shared
// Unicode string, mirrored once for the program: the admin and user
// folders reach the component as native UTF-16 units from the registry,
// and the program must read the same value as the same folder.
//
// Taking units in, the first unit decides: U+FEFF (a byte-order mark) is
// dropped; U+FFFE (the mark in the other byte order) is dropped and the two
// bytes of every other unit are swapped; any other first unit leaves the
// text as it is. So a value of a mark alone is an empty folder, and a
// second mark stays part of the name. A test ties the answer to the
// component's own.
//
// Threads: pure functions. Nothing throws but std::bad_alloc.
#ifndef PDFSETTINGS_CLI_TEXT_COMPONENT_UNICODE_H
#define PDFSETTINGS_CLI_TEXT_COMPONENT_UNICODE_H

#include <string>
#include <string_view>

namespace pdfcli {

// The units as the component keeps them.
std::u16string ComponentUnits(std::u16string_view units);

}  // namespace pdfcli

#endif  // PDFSETTINGS_CLI_TEXT_COMPONENT_UNICODE_H
