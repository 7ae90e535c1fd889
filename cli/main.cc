// pdfsettings: reads, checks, changes and writes PDF conversion settings
// files through the settings component, loaded at run time as a host PDF
// library loads it.
#include <cctype>
#include <iostream>
#include <string>
#include <vector>

#include "command.h"
#include "exit_codes.h"

namespace {

using pdfcli::Command;

// Takes the stream because help that was asked for goes to standard output, while a missing
// command prints the same text to standard error.
void PrintUsage(std::ostream& out) {
  out << "Usage: pdfsettings [--component PATH] COMMAND [ARGS...]\n"
         "       pdfsettings COMMAND --help\n"
         "\n"
         "Manages PDF conversion settings (.joboptions) files through the\n"
         "settings component (libpdfsettings.so).\n"
         "\n"
         "Commands:\n";
  for (const Command& command : pdfcli::Commands()) {
    out << "  " << command.name;
    // Pads the name to 12 columns so that the summaries line up with the fixed "help" line below:
    // a name of 4 letters gets 8 spaces. A name of 12 or more gets none and would run into its
    // summary.
    for (std::size_t i = std::string(command.name).size(); i < 12; ++i) {
      out << ' ';
    }
    out << command.summary << "\n";
  }
  out << "  help        show this text, or the help of one command\n"
         "\n"
         "Options:\n"
         "  --component PATH  load the component from PATH\n"
         "  -h, --help        show this text\n"
         "\n"
         "The component is looked for, in this order: --component PATH, the\n"
         "environment variable PDFSETTINGS_COMPONENT, libpdfsettings.so next\n"
         "to this program, and the library folder of its install prefix.\n"
         "\n"
         "Exit codes:\n"
         "  0   success\n"
         "  1   the command failed (the message says why)\n"
         "  2   the component could not be loaded or started\n"
         "  64  the command line was wrong\n";
}

void PrintCommandHelp(const Command& command, std::ostream& out) {
  std::string summary = command.summary;
  // The summary is written in lower case for the list and becomes a sentence here; front()
  // requires that it is not empty.
  summary.front() = static_cast<char>(std::toupper(summary.front()));
  out << "Usage: " << command.usage << "\n\n"
      << summary << ".\n\n"
      << command.help;
}

// Returns the exit code, so that main can report and leave in one statement.
int Unknown(const std::string& name) {
  std::cerr << "pdfsettings: unknown command '" << name
            << "'. Run 'pdfsettings --help' for the list of commands.\n";
  return pdfcli::kExitUsage;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string componentPath;
  std::size_t next = 0;
  // Program options count only before the command; the first word without a leading '-' ends the
  // loop and names the command. If --component is repeated, the last one wins.
  while (next < args.size() && args[next].starts_with("-")) {
    const std::string& option = args[next];
    if (option == "-h" || option == "--help") {
      PrintUsage(std::cout);
      return pdfcli::kExitOk;
    }
    if (option == "--component") {
      if (next + 1 >= args.size()) {
        std::cerr << "pdfsettings: --component needs a PATH.\n";
        return pdfcli::kExitUsage;
      }
      componentPath = args[next + 1];
      // Steps over the option and its value, so that the path is not mistaken for the command.
      next += 2;
      continue;
    }
    if (option.starts_with("--component=")) {
      // "--component=/x.so" leaves "/x.so". Nothing after the '=' leaves an empty path, the same
      // value as when the option is absent.
      componentPath = option.substr(std::string("--component=").size());
      ++next;
      continue;
    }
    std::cerr << "pdfsettings: unknown option '" << option
              << "'. Run 'pdfsettings --help' for the options.\n";
    return pdfcli::kExitUsage;
  }
  if (next == args.size()) {
    PrintUsage(std::cerr);
    return pdfcli::kExitUsage;
  }

  const std::string name = args[next++];
  std::vector<std::string> rest(args.begin() + next, args.end());
  if (name == "help") {
    if (rest.empty()) {
      PrintUsage(std::cout);
      return pdfcli::kExitOk;
    }
    const Command* command = pdfcli::FindCommand(rest.front());
    // The topic is looked up just like a command to run, so an unknown one gives the same message
    // and exit code.
    if (command == nullptr) return Unknown(rest.front());
    PrintCommandHelp(*command, std::cout);
    return pdfcli::kExitOk;
  }
  const Command* command = pdfcli::FindCommand(name);
  if (command == nullptr) return Unknown(name);
  // Help is looked for among all the arguments before the command runs, so "-h" in any position
  // prints help and nothing else happens, even where it was meant as the value of an option.
  for (const std::string& arg : rest) {
    if (arg == "-h" || arg == "--help") {
      PrintCommandHelp(*command, std::cout);
      return pdfcli::kExitOk;
    }
  }
  pdfcli::CommandContext context{componentPath, rest, std::cout, std::cerr};
  return command->run(context);
}
