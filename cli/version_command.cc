/*
 * Prints the component's version number, after refusing stray arguments before a session is
 * opened.
 */
#include <cstdint>

#include "command.h"
#include "exit_codes.h"
#include "session.h"

namespace pdfcli {

int RunVersion(CommandContext& context) {
  if (!context.args.empty()) {
    context.err << "pdfsettings version: unexpected argument '"
                << context.args.front() << "'\n"
                << "Usage: pdfsettings [--component PATH] version\n";
    return kExitUsage;
  }
  std::unique_ptr<Session> session =
      Session::Open(context.componentPath, context.err);
  if (session == nullptr) return kExitNoComponent;
  // One number packs three parts, the top 16 bits and two bytes: 131331 is 0x020103 and prints as
  // 131331 (2.1.3).
  const int32_t version = session->component().Version();
  context.out << "pdfsettings component " << version << " (" << (version >> 16)
              << "." << ((version >> 8) & 0xff) << "." << (version & 0xff)
              << ")\n";
  return kExitOk;
}

}  // namespace pdfcli
