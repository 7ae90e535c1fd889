// Exit codes of the pdfsettings program, as its --help documents them.
#ifndef PDFSETTINGS_CLI_EXIT_CODES_H
#define PDFSETTINGS_CLI_EXIT_CODES_H

namespace pdfcli {

enum ExitCode : int {
  kExitOk = 0,
  kExitFailed = 1,       // the command ran and failed
  kExitNoComponent = 2,  // the component could not be loaded or started
  kExitUsage = 64,       // the command line was wrong
};

}  // namespace pdfcli

#endif  // PDFSETTINGS_CLI_EXIT_CODES_H
