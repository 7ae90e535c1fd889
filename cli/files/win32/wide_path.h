// The program's UTF-8 paths as the wide paths the Win32 file calls take.
// Threads: any.
#ifndef PDFSETTINGS_CLI_FILES_WIN32_WIDE_PATH_H
#define PDFSETTINGS_CLI_FILES_WIN32_WIDE_PATH_H

#include <filesystem>
#include <string>

namespace pdfcli {

// path in UTF-16; bytes that are not UTF-8 become U+FFFD.
std::wstring WidePath(const std::string& path);

// A path the system gave back, in UTF-8.
std::string Utf8Path(const std::filesystem::path& path);

}  // namespace pdfcli

#endif  // PDFSETTINGS_CLI_FILES_WIN32_WIDE_PATH_H
