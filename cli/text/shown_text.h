// Text from settings, files and the command line as the program shows it on
// a terminal or in a pipe: bytes that are not UTF-8 become U+FFFD, and
// control characters (C0, DEL and C1) are escaped, so that a file name or a
// value cannot move the cursor, send escape codes or fake table rows. JSON
// output does not use this: it stays exact.
//
// Escapes: \t, \n, \r, other C0 and DEL as \xHH, C1 as \u{HHHH}.
// DisplayWidth counts the terminal columns a shown text takes, as wcwidth
// does: combining marks and other zero-width characters 0, East Asian wide
// and full-width characters 2, everything else 1.
//
// Threads: pure functions. Nothing throws but std::bad_alloc.
#ifndef PDFSETTINGS_CLI_TEXT_SHOWN_TEXT_H
#define PDFSETTINGS_CLI_TEXT_SHOWN_TEXT_H

#include <cstddef>
#include <string>
#include <string_view>

namespace pdfcli {

std::string Printable(std::string_view text);

// A message of the program's own, of one or more lines, as Printable shows
// each line: whatever text of a file or an argument it quotes can end a
// line but never send a control character to the terminal.
std::string PrintableMessage(std::string_view message);

// The columns of valid UTF-8 text (Printable's result).
std::size_t DisplayWidth(std::string_view utf8);

}  // namespace pdfcli

#endif  // PDFSETTINGS_CLI_TEXT_SHOWN_TEXT_H
