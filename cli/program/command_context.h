// What a running command works with: the program's output streams and the
// started component (opened on first use, so that --help and usage errors
// never load it).
//
// Ownership: the context owns the Session; it terminates the component when
// the context goes, after the command's Run has returned.
// Failure: session() throws CommandError when the component cannot be
// loaded or started (exit 2) or its place is given wrong (exit 64).
#ifndef PDFSETTINGS_CLI_PROGRAM_COMMAND_CONTEXT_H
#define PDFSETTINGS_CLI_PROGRAM_COMMAND_CONTEXT_H

#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "component/session.h"

namespace pdfcli {

class CommandContext {
 public:
  CommandContext(std::optional<std::string> componentPath, std::ostream& out,
                 std::ostream& err)
      : out(out), err(err), componentPath_(std::move(componentPath)) {}

  Session& session() {
    if (session_ == nullptr) session_ = Session::Open(componentPath_);
    return *session_;
  }

  std::ostream& out;
  std::ostream& err;

 private:
  std::optional<std::string> componentPath_;
  std::unique_ptr<Session> session_;
};

}  // namespace pdfcli

#endif  // PDFSETTINGS_CLI_PROGRAM_COMMAND_CONTEXT_H
