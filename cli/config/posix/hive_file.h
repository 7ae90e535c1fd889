// Where the component's registry stand-in finds a hive's file on Linux, by
// the rules of the xdgbase library that both share, with the origin that
// config shows: $NORVANE_MACHINE_REGISTRY or $NORVANE_USER_REGISTRY when
// set and not empty, else Norvane/pdfsettings.reg in the machine's or the
// user's configuration folder ($XDG_CONFIG_DIRS's first absolute entry or
// /etc/xdg; $XDG_CONFIG_HOME when absolute, else $HOME/.config). The user
// without a configuration folder has no file.
//
// Threads: reads the environment; main thread only.
#ifndef PDFSETTINGS_CLI_CONFIG_POSIX_HIVE_FILE_H
#define PDFSETTINGS_CLI_CONFIG_POSIX_HIVE_FILE_H

#include <string>

namespace pdfcli {

struct HiveFile {
  std::string path;      // empty: the hive has no file
  std::string chosenBy;  // "env:NORVANE_USER_REGISTRY", "default:RULE"
};

HiveFile HiveFileOf(bool machine);

}  // namespace pdfcli

#endif  // PDFSETTINGS_CLI_CONFIG_POSIX_HIVE_FILE_H
