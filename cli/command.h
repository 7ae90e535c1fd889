// The commands of the pdfsettings program: a table of name, one-line summary,
// usage, help text and the function that runs it. Each command parses its own
// arguments and answers an exit code (exit_codes.h).
#ifndef PDFSETTINGS_CLI_COMMAND_H
#define PDFSETTINGS_CLI_COMMAND_H

#include <ostream>
#include <string>
#include <vector>

namespace pdfcli {

struct CommandContext {
  std::string componentPath;  // the --component value, or ""
  std::vector<std::string> args;
  std::ostream& out;
  std::ostream& err;
};

struct Command {
  const char* name;
  const char* summary;
  const char* usage;
  const char* help;
  int (*run)(CommandContext& context);
};

const std::vector<Command>& Commands();
const Command* FindCommand(const std::string& name);

// Commands, one per file.
int RunVersion(CommandContext& context);

}  // namespace pdfcli

#endif  // PDFSETTINGS_CLI_COMMAND_H
