// Exit codes of the pdfsettings program, as its --help and the README list
// them.
#ifndef PDFSETTINGS_CLI_EXIT_CODES_H
#define PDFSETTINGS_CLI_EXIT_CODES_H

namespace pdfcli {

enum ExitCode : int {
  kExitOk = 0,
  // A negative answer: invalid settings, differences found, an absent key.
  kExitNegative = 1,
  // An error: a file or schema that cannot be read or written, a component
  // that cannot be loaded, output that cannot be written.
  kExitError = 2,
  kExitUsage = 64,  // a wrong command line
  // Only with PDFSETTINGS_CHECK_HOST: the host held a leak (program.h).
  kExitHostLeak = 70,
};

// The table as --help prints it.
inline constexpr const char* kExitCodeTable =
    "Exit codes:\n"
    "  0   success\n"
    "  1   a negative answer: invalid settings, differences found, an "
    "absent key\n"
    "  2   an error: a file that cannot be read or written, a component "
    "that\n"
    "      cannot be loaded, output that cannot be written (the message "
    "says why)\n"
    "  64  a wrong command line\n";

}  // namespace pdfcli

#endif  // PDFSETTINGS_CLI_EXIT_CODES_H
