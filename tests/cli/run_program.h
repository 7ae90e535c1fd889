// Runs the built pdfsettings program as a user would, capturing what it
// prints and its exit code. On POSIX with fork and execv, on Windows with
// CreateProcessW (run_program_win32.cc); on both the program gets exactly
// the arguments, environment, folder and standard streams asked for.
//
// Failure: when the program cannot be started or waited for (a failed
// fork, pipe, CreateProcessW), the test fails (ADD_FAILURE) with the
// system's reason and the result's exitCode stays -1, so that it never
// reads as a success. Threads: callable from one thread at a time.
#ifndef PDFSETTINGS_TESTS_CLI_RUN_PROGRAM_H
#define PDFSETTINGS_TESTS_CLI_RUN_PROGRAM_H

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace pdfcli_test {

struct ProgramResult {
  // The exit code; -1 when the program was not started, did not end
  // normally (a signal) or could not be waited for.
  int exitCode = -1;
  std::string out;
  std::string err;
};

struct ProgramSetting {
  // Variables set on top of this process's environment; nullopt removes
  // one. On Windows names compare without regard to letter case, as the
  // system compares them.
  std::map<std::string, std::optional<std::string>> environment;
  // The folder the program starts in; empty: this process's.
  std::string workingFolder;
  // A file standard output goes to instead of being captured (for example
  // /dev/full); empty: captured.
  std::string outputFile;
  // The file standard input is read from; empty: the null device (/dev/null,
  // NUL), so that no test waits on a terminal.
  std::string inputFile;
};

// Arguments and paths are UTF-8; on Windows they reach the program as
// UTF-16 (its wmain).
ProgramResult RunProgram(const std::string& program,
                         const std::vector<std::string>& args,
                         const ProgramSetting& setting = {});

}  // namespace pdfcli_test

#endif  // PDFSETTINGS_TESTS_CLI_RUN_PROGRAM_H
