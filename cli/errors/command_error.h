// How a command ends with an error: it throws CommandError with the exit
// code and the message for standard error; the program prints the message
// after "pdfsettings: " and exits with the code.
#ifndef PDFSETTINGS_CLI_ERRORS_COMMAND_ERROR_H
#define PDFSETTINGS_CLI_ERRORS_COMMAND_ERROR_H

#include <stdexcept>
#include <string>

#include "errors/exit_codes.h"

namespace pdfcli {

class CommandError : public std::runtime_error {
 public:
  CommandError(int exitCode, const std::string& message)
      : std::runtime_error(message), exitCode_(exitCode) {}

  int exitCode() const { return exitCode_; }

 private:
  int exitCode_;
};

// Exit 2: something could not be read, written, loaded or made.
inline CommandError Failure(const std::string& message) {
  return CommandError(kExitError, message);
}

// Exit 64: the command line is wrong.
inline CommandError UsageError(const std::string& message) {
  return CommandError(kExitUsage, message);
}

}  // namespace pdfcli

#endif  // PDFSETTINGS_CLI_ERRORS_COMMAND_ERROR_H
