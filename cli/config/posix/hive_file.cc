/*
 * Picks one hive's registry file and records what decided it, trying the environment variable
 * before the XDG base.
 */
#include "config/posix/hive_file.h"

#include <cstdlib>

#include "config/posix/xdg_bases.h"

namespace pdfcli {

HiveFile HiveFileOf(bool machine) {
  constexpr const char* kBelowBase = "Norvane/pdfsettings.reg";
  const char* variable =
      machine ? "NORVANE_MACHINE_REGISTRY" : "NORVANE_USER_REGISTRY";
  const char* chosen = std::getenv(variable);
  if (chosen != nullptr && *chosen != '\0') {
    return {chosen, std::string("env:") + variable};
  }
  const XdgBase base = machine ? MachineConfigBase() : UserConfigBase();
  if (base.path.empty()) return {"", "default:" + base.rule};
  // With base $HOME/.config, chosenBy becomes "default:$HOME/.config/Norvane/pdfsettings.reg": the
  // rule, not the expanded path.
  return {InBase(base.path, kBelowBase),
          "default:" + base.rule + "/" + kBelowBase};
}

}  // namespace pdfcli
