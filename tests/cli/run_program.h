// Runs the built pdfsettings program as a user would, capturing what it
// prints and its exit code.
#ifndef PDFSETTINGS_TESTS_CLI_RUN_PROGRAM_H
#define PDFSETTINGS_TESTS_CLI_RUN_PROGRAM_H

#include <map>
#include <string>
#include <vector>

namespace pdfcli_test {

struct ProgramResult {
  int exitCode = -1;
  std::string out;
  std::string err;
};

// Runs program with args. Environment variables in `set` are set (an empty
// value removes the variable) on top of this process's environment.
ProgramResult RunProgram(const std::string& program,
                         const std::vector<std::string>& args,
                         const std::map<std::string, std::string>& set = {});

}  // namespace pdfcli_test

#endif  // PDFSETTINGS_TESTS_CLI_RUN_PROGRAM_H
