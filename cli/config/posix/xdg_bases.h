// The XDG configuration bases as the component's platform stand-in takes
// them (the rules of the xdgbase library, which both share), with the rule
// each follows in the words of config's origins and the problems the rules
// pass over: the user's is $XDG_CONFIG_HOME when it is an absolute path,
// else $HOME/.config when HOME is one, else none; the machine's is the
// first absolute entry of $XDG_CONFIG_DIRS, else /etc/xdg. They hold the
// default settings folders and the default registry files.
//
// Failure: a missing user base is a problem in the result, as is a
// variable that the rules pass over; only std::bad_alloc is thrown.
// Threads: reads the environment; main thread only.
#ifndef PDFSETTINGS_CLI_CONFIG_POSIX_XDG_BASES_H
#define PDFSETTINGS_CLI_CONFIG_POSIX_XDG_BASES_H

#include <string>
#include <vector>

#include "config/configuration.h"
#include "xdgbase/config_bases.h"

namespace pdfcli {

struct XdgBase {
  std::string path;  // empty: there is none
  std::string rule;  // "$XDG_CONFIG_HOME", "$HOME/.config", "/etc/xdg", ...
  std::vector<ConfigWarning> problems;
};

// "$XDG_CONFIG_HOME", "$HOME/.config", "none (no HOME)", ...
std::string RuleText(xdgbase::BaseRule rule);

XdgBase UserConfigBase();
XdgBase MachineConfigBase();

// base, one "/" unless it ends in one, and below.
std::string InBase(const std::string& base, const char* below);

}  // namespace pdfcli

#endif  // PDFSETTINGS_CLI_CONFIG_POSIX_XDG_BASES_H
