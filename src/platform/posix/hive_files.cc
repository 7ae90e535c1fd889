/*
 * Chooses the path of a hive's registry file, preferring the hive's own environment variable to a
 * fixed name below its configuration base.
 */
#include "platform/posix/hive_files.h"

#include <cstdlib>
#include <utility>

#include "platform/posix/config_dirs.h"

namespace platform::posix {
namespace {

// Begins with the separator because the bases come without a trailing one, except "/" itself,
// which InBase empties first.
constexpr std::string_view kFileBelowBase = "/Norvane/pdfsettings.reg";

std::string InBase(std::string base) {
  // The base "/" has its separator already.
  if (base == "/") base.clear();
  return base += kFileBelowBase;
}

}  // namespace

std::string_view HiveName(Hive hive) {
  return hive == Hive::kLocalMachine ? "HKEY_LOCAL_MACHINE"
                                     : "HKEY_CURRENT_USER";
}

std::optional<std::string> HiveFilePath(Hive hive) {
  const char* chosen =
      std::getenv(hive == Hive::kLocalMachine ? "NORVANE_MACHINE_REGISTRY"
                                              : "NORVANE_USER_REGISTRY");
  // A relative value is accepted here, unlike in the variables behind the base folders, and so
  // depends on the working directory.
  if (chosen != nullptr && *chosen != '\0') return std::string(chosen);
  if (hive == Hive::kLocalMachine) return InBase(MachineConfigBase());
  std::optional<std::string> base = UserConfigBase();
  if (!base) return std::nullopt;
  return InBase(std::move(*base));
}

}  // namespace platform::posix
