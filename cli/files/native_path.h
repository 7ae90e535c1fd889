// The one way the program names a file to the system: its UTF-8 path made
// into a std::filesystem::path from a std::u8string, so that on Windows the
// file calls (std::ifstream, std::filesystem, CreateFileW, _wfopen) take it in
// UTF-16 whole, never through the ANSI code page that a narrow path goes
// through. On POSIX the bytes pass as they are.
//
// Every read, status, size check, scan and copy of a user's file opens it
// through NativePath (cli/tests check that no narrow open, stat or access is
// left in cli/).
// Threads: pure functions.
#ifndef PDFSETTINGS_CLI_FILES_NATIVE_PATH_H
#define PDFSETTINGS_CLI_FILES_NATIVE_PATH_H

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace pdfcli {

// utf8 as the system's path (bytes that are not UTF-8 become U+FFFD on
// Windows).
std::filesystem::path NativePath(std::string_view utf8);

// A path the system gave back, in UTF-8.
std::string PathText(const std::filesystem::path& path);

// The file at utf8, opened for binary reading or writing (truncated).
std::ifstream OpenToRead(std::string_view utf8);
std::ofstream OpenToWrite(std::string_view utf8);

}  // namespace pdfcli

#endif  // PDFSETTINGS_CLI_FILES_NATIVE_PATH_H
