// pdfsettings folder: prints the current user's settings folder, as the
// component resolves it (the user registry file's folder, or the XDG
// configuration folder with "Norvane/Norvane PDF/Settings"); the component
// makes the folder as it resolves it.
#include <string>

#include "config/config_warnings.h"
#include "config/missing_folder.h"
#include "config/user_settings_folder.h"
#include "input/settings_source.h"
#include "program/command.h"

namespace pdfcli {
namespace {

class FolderCommand : public Command {
 public:
  void Configure(CLI::App& command) override {
    command.footer(
        "Prints the folder in which the current user's settings files\n"
#if defined(_WIN32)
        "belong, and makes it when it is missing. The folder is the one the\n"
        "registry names (the default value of HKEY_CURRENT_USER\\Software\\\n"
        "Norvane\\PDF Settings), or else Norvane\\Norvane PDF\\Settings in\n"
        "the user's application data folder (%APPDATA%).\n"
#else
        "belong, and makes it when it is missing. The folder is the one the\n"
        "user registry file names (HKEY_CURRENT_USER\\Software\\Norvane\\PDF\n"
        "Settings), or else Norvane/Norvane PDF/Settings in the user's\n"
        "configuration folder ($XDG_CONFIG_HOME, or $HOME/.config).\n"
#endif
        "Exit 2 when the folder cannot be found or made. 'pdfsettings\n"
        "config' shows where the folder comes from.");
  }

  int Run(CommandContext& context) override {
    const std::string folder = UserSettingsFolder(context.session());
    WarnAboutConfiguration(ReadConfiguration(), context.err);
    const std::string reason = MissingFolderReason(folder);
    if (!reason.empty()) {
      throw Failure("the settings folder " + Shown(folder) +
                    " does not exist and cannot be made: " + reason);
    }
    context.out << folder << '\n';
    return kExitOk;
  }
};

PDFCLI_REGISTER_COMMAND(FolderCommand, "folder",
                        "print the user's settings folder (made if missing)",
                        500)

}  // namespace
}  // namespace pdfcli
