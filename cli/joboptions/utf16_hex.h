// The text of a hex string that holds UTF-16: the bytes a settings file
// keeps between "<" and ">" for a Unicode text, such as a description's
// <FEFF0053006D0061006C006C002000660069006C00650073> ("Small files"). The
// form is the byte-order mark FE FF, then the units big-endian, two hex
// digits a byte; blanks, tabs and line ends between the digits are allowed,
// as in the file.
//
// Threads: pure functions. Nothing throws but std::bad_alloc.
#ifndef PDFSETTINGS_CLI_JOBOPTIONS_UTF16_HEX_H
#define PDFSETTINGS_CLI_JOBOPTIONS_UTF16_HEX_H

#include <optional>
#include <string>
#include <string_view>

namespace pdfcli {

// The UTF-8 text of hex, or nothing when hex is not in that form (no mark,
// a digit count that is no multiple of four, other bytes, an unpaired
// surrogate).
std::optional<std::string> DecodedUtf16Hex(std::string_view hex);

// The hex form of UTF-8 text (upper-case digits, no blanks), or nothing
// when the text is not valid UTF-8.
std::optional<std::string> Utf16HexOf(std::string_view utf8);

}  // namespace pdfcli

#endif  // PDFSETTINGS_CLI_JOBOPTIONS_UTF16_HEX_H
