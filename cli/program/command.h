// A command of the pdfsettings program, and the table of all of them.
//
// Adding a command is one file in cli/commands/: a class derived from
// Command, and a PDFCLI_REGISTER_COMMAND line that gives its name, summary
// and place in the list. Configure adds the command's options and arguments
// to its CLI11 subcommand (binding them to members of the command, which
// lives until the program ends); Run does the work and answers an exit code
// (exit_codes.h). Run ends with an error by throwing CommandError (exit 2 or
// 64), or lets ProcedureFailure and HostFailure pass (exit 2).
//
// Threads: registration runs during static initialisation; everything else
// on the main thread.
#ifndef PDFSETTINGS_CLI_PROGRAM_COMMAND_H
#define PDFSETTINGS_CLI_PROGRAM_COMMAND_H

#include <CLI/CLI.hpp>
#include <memory>
#include <vector>

#include "program/command_context.h"

namespace pdfcli {

class Command {
 public:
  virtual ~Command() = default;
  virtual void Configure(CLI::App& command) = 0;
  virtual int Run(CommandContext& context) = 0;
};

struct CommandSpec {
  const char* name;
  const char* summary;  // one line, for the list of commands
  // Where it stands in the list of commands; lower first.
  int order;
  std::unique_ptr<Command> (*make)();
};

// Every registered command, in list order.
const std::vector<CommandSpec>& Commands();

struct CommandRegistration {
  explicit CommandRegistration(const CommandSpec& spec);
};

}  // namespace pdfcli

// Used in the command's file, in the namespace of its class.
#define PDFCLI_REGISTER_COMMAND(Class, name, summary, order)              \
  const ::pdfcli::CommandRegistration registration##Class(                \
      {name, summary, order, []() -> std::unique_ptr<::pdfcli::Command> { \
         return std::make_unique<Class>();                                \
       }});

#endif  // PDFSETTINGS_CLI_PROGRAM_COMMAND_H
