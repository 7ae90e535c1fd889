// The pdfsettings program: its command line (CLI11), help, usage errors and
// exit codes, around the registered commands (command.h).
//
// What every command shares: --help on each; "help COMMAND" for every
// command, "help help" included; "pdfsettings --version"; "--" ends the
// options, before the command too; options before or after the command
// (argument_order.h); one refusal, exit
// 64, for unknown options, extra or missing arguments. A failure to write to
// standard output (a full disk, a closed pipe) is an error, exit 2.
//
// For the program's own tests: when the environment variable
// PDFSETTINGS_CHECK_HOST is set and not empty, a command that has ended (the
// component stopped) whose run left anything alive in the host, or misused
// a handle, prints the host's leak report and exits 70 instead.
#ifndef PDFSETTINGS_CLI_PROGRAM_PROGRAM_H
#define PDFSETTINGS_CLI_PROGRAM_PROGRAM_H

namespace pdfcli {

int RunProgram(int argc, char** argv);

}  // namespace pdfcli

#endif  // PDFSETTINGS_CLI_PROGRAM_PROGRAM_H
