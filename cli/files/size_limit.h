// The program's size limit for settings files (kMaxSettingsFileSize):
// checked on the open file before the component reads it, and by counting
// the bytes read from standard input.
//
// Failure: throws CommandError (exit 2) with a message that names the
// limit.
// Threads: any.
#ifndef PDFSETTINGS_CLI_FILES_SIZE_LIMIT_H
#define PDFSETTINGS_CLI_FILES_SIZE_LIMIT_H

#include <cstdint>
#include <istream>
#include <string>

namespace pdfcli {

// Refuses a settings file of size bytes at path (as the user gave it).
void RefuseOversized(const std::string& path, std::uint64_t size);

// Refuses a write whose new text at path would be size bytes: nothing is
// replaced.
[[noreturn]] void RefuseOversizedWrite(const std::string& path,
                                       std::uint64_t size);

// Refuses the file at path when it is larger than the limit; a file that
// cannot be looked at passes (its read reports why).
void RefuseOversizedFile(const std::string& path);

// All of in, refused as soon as it holds more than the limit; what names
// the input in the message (for example "standard input").
std::string ReadLimited(std::istream& in, const std::string& what);

}  // namespace pdfcli

#endif  // PDFSETTINGS_CLI_FILES_SIZE_LIMIT_H
