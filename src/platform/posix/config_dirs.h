// The configuration base folders of the XDG Base Directory rules, which
// stand in for the Windows application-data folders: the user's for
// CSIDL_APPDATA and the user's registry file, the machine's for
// CSIDL_COMMON_APPDATA and the machine's registry file.
//
// The user's base is $XDG_CONFIG_HOME when it is an absolute path, else
// $HOME/.config when HOME is one; there is none otherwise (HOME unset,
// empty or relative). The machine's base is the first absolute entry of the
// colon-separated $XDG_CONFIG_DIRS, else /etc/xdg. Trailing "/" are dropped
// except from "/" itself, so a HOME of "/" gives "/.config". The results
// are bytes as the environment holds them (not checked for UTF-8). The rules
// are those of the xdgbase library, which the program shares.
//
// Threads: reads the environment, which must not change meanwhile.
#ifndef PDFSETTINGS_PLATFORM_POSIX_CONFIG_DIRS_H
#define PDFSETTINGS_PLATFORM_POSIX_CONFIG_DIRS_H

#include <optional>
#include <string>

namespace platform::posix {

std::optional<std::string> UserConfigBase();
std::string MachineConfigBase();

}  // namespace platform::posix

#endif  // PDFSETTINGS_PLATFORM_POSIX_CONFIG_DIRS_H
