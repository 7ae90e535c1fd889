// The system's own words for a failed call: the text of an errno value on
// POSIX, of a Windows error number on Windows (FormatMessageW, in the user's
// language, with the number in brackets). A file another program holds open
// without letting it be replaced is said as such on Windows, since the
// system's own words for it ("The process cannot access the file ...") do
// not say what to do.
// Threads: any.
#ifndef PDFSETTINGS_CLI_TEXT_SYSTEM_ERROR_H
#define PDFSETTINGS_CLI_TEXT_SYSTEM_ERROR_H

#include <string>

namespace pdfcli {

// The error of the calling thread's last failed system call: errno, or
// GetLastError() on Windows.
unsigned long LastSystemError();

// code in words, without a final full stop.
std::string SystemErrorText(unsigned long code);

}  // namespace pdfcli

#endif  // PDFSETTINGS_CLI_TEXT_SYSTEM_ERROR_H
