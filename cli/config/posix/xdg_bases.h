// The XDG configuration bases as the component's platform stand-in takes
// them, with the rule each follows: the user's is $XDG_CONFIG_HOME when it
// is an absolute path, else $HOME/.config when HOME is one, else none; the
// machine's is the first absolute entry of $XDG_CONFIG_DIRS, else /etc/xdg.
// Trailing "/" are dropped except from "/" itself. They hold the default
// settings folders and the default registry files.
//
// Failure: a missing user base is a problem in the result, as is a
// variable that the rules pass over; only std::bad_alloc is thrown.
// Threads: reads the environment; main thread only.
#ifndef PDFSETTINGS_CLI_CONFIG_POSIX_XDG_BASES_H
#define PDFSETTINGS_CLI_CONFIG_POSIX_XDG_BASES_H

#include <string>
#include <vector>

#include "config/configuration.h"

namespace pdfcli {

struct XdgBase {
  std::string path;  // empty: there is none
  std::string rule;  // "$XDG_CONFIG_HOME", "$HOME/.config", "/etc/xdg", ...
  std::vector<ConfigWarning> problems;
};

XdgBase UserConfigBase();
XdgBase MachineConfigBase();

// base, one "/" unless it ends in one, and below.
std::string InBase(const std::string& base, const char* below);

}  // namespace pdfcli

#endif  // PDFSETTINGS_CLI_CONFIG_POSIX_XDG_BASES_H
