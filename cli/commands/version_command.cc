// pdfsettings version: loads and starts the component and prints its
// version.
#include <cstdint>

#include "program/command.h"

namespace pdfcli {
namespace {

class VersionCommand : public Command {
 public:
  void Configure(CLI::App& command) override {
    command.footer(
        "Loads the settings component, starts it, prints its version as\n"
        "  pdfsettings component NUMBER (MAJOR.MINOR.PATCH)\n"
        "and stops it again.");
  }

  int Run(CommandContext& context) override {
    // The one number packs three parts: the patch in the low 8 bits, the minor in the next 8, and
    // the major in all that lies above. For 66051, which is 0x010203, the line reads "pdfsettings
    // component 66051 (1.2.3)".
    const int32_t version = context.session().component().Version();
    context.out << "pdfsettings component " << version << " ("
                << (version >> 16) << "." << ((version >> 8) & 0xff) << "."
                << (version & 0xff) << ")\n";
    return kExitOk;
  }
};

PDFCLI_REGISTER_COMMAND(VersionCommand, "version",
                        "print the version of the settings component", 900)

}  // namespace
}  // namespace pdfcli
