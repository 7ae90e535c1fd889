// How a path appears in the program's messages, and the name that stands
// for standard input on the command line.
#ifndef PDFSETTINGS_CLI_FILES_SHOWN_PATH_H
#define PDFSETTINGS_CLI_FILES_SHOWN_PATH_H

#include <string>
#include <string_view>

namespace pdfcli {

inline constexpr std::string_view kStandardInput = "-";

// The path as messages show it: quoted, as shown text (control characters
// escaped, U+FFFD for bytes that are not UTF-8; text/shown_text.h);
// "standard input" for "-".
std::string Shown(std::string_view path);

}  // namespace pdfcli

#endif  // PDFSETTINGS_CLI_FILES_SHOWN_PATH_H
