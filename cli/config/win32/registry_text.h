// Conversions between the program's UTF-8 and the registry's wide text on
// Windows, and the system's message for a registry status.
//
// Threads: pure functions.
#ifndef PDFSETTINGS_CLI_CONFIG_WIN32_REGISTRY_TEXT_H
#define PDFSETTINGS_CLI_CONFIG_WIN32_REGISTRY_TEXT_H

#include <string>
#include <string_view>

namespace pdfcli {

// Text that is not valid UTF-8 gives the text with U+FFFD.
std::wstring WideOf(std::string_view utf8);
std::string Utf8Of(std::wstring_view wide);
// "Access is denied." and the like, for a registry call's result.
std::string StatusText(long status);

}  // namespace pdfcli

#endif  // PDFSETTINGS_CLI_CONFIG_WIN32_REGISTRY_TEXT_H
