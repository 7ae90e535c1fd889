// Runs the built pdfsettings program as a user would, capturing what it
// prints and its exit code.
#ifndef PDFSETTINGS_TESTS_CLI_RUN_PROGRAM_H
#define PDFSETTINGS_TESTS_CLI_RUN_PROGRAM_H

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace pdfcli_test {

struct ProgramResult {
  int exitCode = -1;
  std::string out;
  std::string err;
};

struct ProgramSetting {
  // Variables set on top of this process's environment; nullopt removes
  // one.
  std::map<std::string, std::optional<std::string>> environment;
  // The folder the program starts in; empty: this process's.
  std::string workingFolder;
  // A file standard output goes to instead of being captured (for example
  // /dev/full); empty: captured.
  std::string outputFile;
  // The file standard input is read from; empty: /dev/null, so that no
  // test waits on a terminal.
  std::string inputFile;
};

ProgramResult RunProgram(const std::string& program,
                         const std::vector<std::string>& args,
                         const ProgramSetting& setting = {});

}  // namespace pdfcli_test

#endif  // PDFSETTINGS_TESTS_CLI_RUN_PROGRAM_H
