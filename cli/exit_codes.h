// Exit codes of the pdfsettings program, as its --help and the README list
// them.
#ifndef PDFSETTINGS_CLI_EXIT_CODES_H
#define PDFSETTINGS_CLI_EXIT_CODES_H

namespace pdfcli {

enum ExitCode : int {
  kExitOk = 0,
  // A negative answer: invalid settings, differences found, an absent key.
  kExitNegative = 1,
  // An error: a file or schema that cannot be read or written, a file
  // changed on disk, a file whose dropped entries set would lose, a refused
  // new, a component that cannot be loaded,
  // output that cannot be written.
  kExitError = 2,
  kExitUsage = 64,  // a wrong command line
  // Only with PDFSETTINGS_CHECK_HOST: the host held a leak (program.h).
  kExitHostLeak = 70,
};

// The table as --help prints it.
inline constexpr const char* kExitCodeTable =
    "Exit codes:\n"
    "  0   success\n"
    "  1   a negative answer: invalid settings (validate, and set refusing "
    "a\n"
    "      change that would make them invalid), differences found (diff), "
    "an\n"
    "      absent key (get)\n"
    "  2   an error: a file or schema that cannot be read, a file changed "
    "on\n"
    "      disk since it was read, a file whose dropped entries a rewrite\n"
    "      would lose (set without --force), a file that cannot be written, "
    "a\n"
    "      refused new (a bad NAME or an existing file), a component that\n"
    "      cannot be loaded, output that cannot be written (the message says\n"
    "      why)\n"
    "  64  a wrong command line: an unknown command or option, a missing or\n"
    "      extra argument, a KEY=VALUE that is not one value, a KEY the "
    "schema\n"
    "      does not know (without --allow-unknown)\n";

}  // namespace pdfcli

#endif  // PDFSETTINGS_CLI_EXIT_CODES_H
