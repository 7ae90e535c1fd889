// The configuration base folders of the XDG Base Directory rules, which
// stand in on POSIX systems for the Windows application-data folders (the
// user's for CSIDL_APPDATA, the machine's for CSIDL_COMMON_APPDATA), and
// the registry hives' files in them.
//
// The user's base is $XDG_CONFIG_HOME when it is an absolute path, else
// $HOME/.config when HOME is one; there is none otherwise (HOME unset,
// empty or relative). The machine's base is the first absolute entry of the
// colon-separated $XDG_CONFIG_DIRS, else /etc/xdg. Trailing "/" are dropped
// except from "/" itself, so a HOME of "/" gives "/.config". The results
// are bytes as the environment holds them (not checked for UTF-8).
//
// HKEY_LOCAL_MACHINE's file is $NORVANE_MACHINE_REGISTRY, HKEY_CURRENT_USER's
// $NORVANE_USER_REGISTRY, as given, when set and not empty; else
// Norvane/pdfsettings.reg in the machine's or the user's base. The user
// without a base has no file.
//
// Threads: reads the environment, which must not change meanwhile.
// Failure: nothing throws but std::bad_alloc.
#ifndef PDFSETTINGS_XDGBASE_CONFIG_BASES_H
#define PDFSETTINGS_XDGBASE_CONFIG_BASES_H

#include <optional>
#include <string>
#include <string_view>

namespace xdgbase {

// Which rule gave a base.
enum class BaseRule {
  kConfigHome,  // $XDG_CONFIG_HOME
  kHome,        // $HOME/.config
  kNoHome,      // none: neither is an absolute path
  kConfigDirs,  // the first absolute entry of $XDG_CONFIG_DIRS
  kEtcXdg,      // /etc/xdg
};

struct Base {
  std::optional<std::string> path;  // none only with kNoHome
  BaseRule rule;
};

Base UserConfigBase();
Base MachineConfigBase();

// base, one "/" unless it ends in one, and below.
std::string InBase(std::string_view base, std::string_view below);

inline constexpr std::string_view kRegistryBelowBase =
    "Norvane/pdfsettings.reg";

// "NORVANE_MACHINE_REGISTRY" or "NORVANE_USER_REGISTRY".
const char* RegistryVariable(bool machine);

struct HiveFile {
  std::optional<std::string> path;    // none: the hive has no file
  bool fromVariable = false;          // RegistryVariable named it
  BaseRule rule = BaseRule::kEtcXdg;  // else the base's rule
};

HiveFile HiveFileOf(bool machine);

}  // namespace xdgbase

#endif  // PDFSETTINGS_XDGBASE_CONFIG_BASES_H
