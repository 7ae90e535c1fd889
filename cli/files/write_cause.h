// Why a settings file cannot be written, when the component only says
// "Error": the program repeats the write itself, the same bytes into a
// private temporary file in the same folder (made exclusively, removed at
// once), and names what the system answers: no space left, the disk quota
// used up, a file larger than the system allows, a read-only file system,
// not permitted.
//
// SIGXFSZ must be ignored for a file size limit to show as an answer
// rather than end the process (the program's main does so).
//
// On Windows no write is repeated (the answer is empty); the program's
// other checks (the folder, the file's permission) still apply.
// Threads: any; touches only its own temporary file.
#ifndef PDFSETTINGS_CLI_FILES_WRITE_CAUSE_H
#define PDFSETTINGS_CLI_FILES_WRITE_CAUSE_H

#include <string>
#include <string_view>

namespace pdfcli {

// The cause in words ("no space is left on the device"); empty when the
// repeated write succeeds or cannot be tried.
std::string WriteCause(const std::string& path, std::string_view text);

}  // namespace pdfcli

#endif  // PDFSETTINGS_CLI_FILES_WRITE_CAUSE_H
