// Exit codes of the pdfsettings program, as its --help and the README list
// them.
#ifndef PDFSETTINGS_CLI_EXIT_CODES_H
#define PDFSETTINGS_CLI_EXIT_CODES_H

namespace pdfcli {

enum ExitCode : int {
  kExitOk = 0,
  // A negative answer: invalid settings (also of a patch or a JSON
  // document), differences found, an absent key.
  kExitNegative = 1,
  // An error: a file or schema that cannot be read or written, a file
  // changed on disk, a refused new, a component that cannot be loaded,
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
    "  1   a negative answer: invalid settings (validate; set, set --merge,\n"
    "      apply and import refusing settings that would be invalid, or keys\n"
    "      the schema does not know that a patch or JSON document adds),\n"
    "      differences found (diff), an absent key (get, explain)\n"
    "  2   an error: a file or schema that cannot be read, JSON that cannot\n"
    "      be read or taken, a file changed on disk since it was read, a file\n"
    "      that cannot be written, a refused new (a bad NAME or an existing\n"
    "      file), an existing OUT of import without --force, a component that\n"
    "      cannot be loaded, output that cannot be written (the message says\n"
    "      why); apply exits with the worst code of its files\n"
    "  64  a wrong command line: an unknown command or option, a missing or\n"
    "      extra argument, a KEY=VALUE that is not one value, a KEY the "
    "schema\n"
    "      does not know (without --allow-unknown)\n";

}  // namespace pdfcli

#endif  // PDFSETTINGS_CLI_EXIT_CODES_H
