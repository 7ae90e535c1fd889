// The program's size limit for every input (kMaxSettingsFileSize): settings
// files, checked on the open file before the component reads it, JSON
// documents, checked on the file before it is read whole, and standard
// input, by counting the bytes read; and for every write, checked on the
// new text before it replaces anything.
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
// the input in the message (for example "standard input"), kind what it
// is ("a settings file", "a JSON document").
std::string ReadLimited(std::istream& in, const std::string& what,
                        const std::string& kind = "a settings file");

// All of the file at path, refused before it is read when it is larger
// than the limit (and as soon as it grows larger while read); false when
// it cannot be opened (errno tells why).
bool ReadLimitedFile(const std::string& path, const std::string& what,
                     const std::string& kind, std::string* bytes);

}  // namespace pdfcli

#endif  // PDFSETTINGS_CLI_FILES_SIZE_LIMIT_H
