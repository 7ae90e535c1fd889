// The settings folder that the component takes when the registry names
// none: the application-data folder of the machine or of the user,
// followed by Norvane/Norvane PDF/Settings (on Linux the XDG configuration
// folders stand in for them: $XDG_CONFIG_DIRS's first absolute entry or
// /etc/xdg for the machine, $XDG_CONFIG_HOME or $HOME/.config for the user).
//
// Failure: when the component cannot find the folder (no HOME, a base that
// is not UTF-8 or too long), path is empty and problems say why and what to
// do; also a variable that the rules pass over is a problem. Only
// std::bad_alloc is thrown.
// Threads: reads the environment; main thread only.
#ifndef PDFSETTINGS_CLI_CONFIG_SHELL_FOLDER_H
#define PDFSETTINGS_CLI_CONFIG_SHELL_FOLDER_H

#include <string>
#include <vector>

#include "config/configuration.h"

namespace pdfcli {

struct ShellFolder {
  std::string path;  // empty: the component fails to find it
  std::string rule;  // what the path follows, e.g. "$HOME/.config"
  std::vector<ConfigWarning> problems;
};

ShellFolder ShellSettingsFolder(bool machine);

}  // namespace pdfcli

#endif  // PDFSETTINGS_CLI_CONFIG_SHELL_FOLDER_H
