// The command line put in the order the parser takes it: options may stand
// before the command (pdfsettings --json show F), and "--" before the
// command ends the options for the command's arguments (pdfsettings -- show
// -x.joboptions). The program's own options (--component PATH, --help,
// --version) stay in front; the others are moved right behind the command
// word, and a leading "--" behind them. A line without a command word is
// left as it is, for the parser to refuse.
//
// An option's value that is itself a command name is taken for the command
// (pdfsettings --app list list): write such options after the command.
//
// Threads: pure function.
#ifndef PDFSETTINGS_CLI_PROGRAM_ARGUMENT_ORDER_H
#define PDFSETTINGS_CLI_PROGRAM_ARGUMENT_ORDER_H

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace pdfcli {

// args: the words after the program's name.
std::vector<std::string> CommandFirst(
    const std::vector<std::string>& args,
    const std::function<bool(std::string_view)>& isCommand);

}  // namespace pdfcli

#endif  // PDFSETTINGS_CLI_PROGRAM_ARGUMENT_ORDER_H
