// Exit codes of the pdfsettings program, as its --help and the README list
// them.
#ifndef PDFSETTINGS_CLI_ERRORS_EXIT_CODES_H
#define PDFSETTINGS_CLI_ERRORS_EXIT_CODES_H

namespace pdfcli {

enum ExitCode : int {
  kExitOk = 0,
  // A negative answer: invalid settings (also of a patch or a JSON
  // document), differences found, an absent key, configuration warnings,
  // an item that is not set, an edit not saved, an lsp exit without
  // shutdown; with --dry-run, a change that would be refused.
  kExitNegative = 1,
  // An error: a file or schema that cannot be read or written, a file
  // too large, changed on disk, locked by another writer (or its lock
  // refused) or reached through a forbidden link, a file whose dropped entries set would lose, a
  // refused new, a component that cannot be loaded,
  // output that cannot be written.
  kExitError = 2,
  kExitUsage = 64,  // a wrong command line, a config value no file can hold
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
    "      differences found (diff), an absent key (get, explain), warnings\n"
    "      about the configuration (config), an item that is not set (config\n"
    "      unset), an edit not saved because it was not valid or was\n"
    "      discarded (edit), an exit from the editor without shutdown\n"
    "      before it (lsp); with --dry-run, a change that would be refused\n"
    "  2   an error: a file or schema that cannot be read, a file above 16\n"
    "      MiB, JSON that cannot be read or taken, a file changed on disk\n"
    "      since it was read, a folder locked by another pdfsettings for more\n"
    "      than 10 seconds, another user's link in a shared sticky folder, a\n"
    "      file whose dropped entries a rewrite would lose (without --force),\n"
    "      a file that cannot be written, a refused new or edit --new (a bad\n"
    "      NAME or an existing file), an existing OUT of import without --force, a\n"
    "      component that cannot be loaded, output that cannot be written\n"
    "      (the message says why); apply exits with the worst code of its\n"
    "      files\n"
    "  64  a wrong command line: an unknown command or option, a missing or\n"
    "      extra argument, a KEY=VALUE that is not one value, a KEY the "
    "schema\n"
    "      does not know (without --allow-unknown), a config value that\n"
    "      cannot be stored as given (a control character, a \"]\")\n";

}  // namespace pdfcli

#endif  // PDFSETTINGS_CLI_ERRORS_EXIT_CODES_H
