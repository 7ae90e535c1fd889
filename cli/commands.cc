/*
 * Holds a fixed table of commands and finds one by its exact name.
 */
#include "command.h"

namespace pdfcli {

const std::vector<Command>& Commands() {
  static const std::vector<Command> commands = {
      {"version", "print the version of the settings component",
       "pdfsettings [--component PATH] version",
       "Loads the settings component, starts it, prints its version as\n"
       "  pdfsettings component NUMBER (MAJOR.MINOR.PATCH)\n"
       "and stops it again.\n",
       RunVersion},
  };
  return commands;
}

// Null when no name matches. The pointer stays valid afterwards, as the table is static and const.
const Command* FindCommand(const std::string& name) {
  for (const Command& command : Commands()) {
    if (name == command.name) return &command;
  }
  return nullptr;
}

}  // namespace pdfcli
