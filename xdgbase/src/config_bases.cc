#include "xdgbase/config_bases.h"

#include <cstdlib>

namespace xdgbase {
namespace {

bool IsAbsolute(std::string_view path) {
  return !path.empty() && path.front() == '/';
}

std::string WithoutTrailingSeparators(std::string_view path) {
  while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
  return std::string(path);
}

std::string_view Environment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

}  // namespace

Base UserConfigBase() {
  const std::string_view configHome = Environment("XDG_CONFIG_HOME");
  if (IsAbsolute(configHome)) {
    return {WithoutTrailingSeparators(configHome), BaseRule::kConfigHome};
  }
  const std::string_view home = Environment("HOME");
  if (!IsAbsolute(home)) return {std::nullopt, BaseRule::kNoHome};
  return {InBase(WithoutTrailingSeparators(home), ".config"), BaseRule::kHome};
}

Base MachineConfigBase() {
  std::string_view dirs = Environment("XDG_CONFIG_DIRS");
  while (!dirs.empty()) {
    const std::size_t colon = dirs.find(':');
    const std::string_view entry = dirs.substr(0, colon);
    if (IsAbsolute(entry)) {
      return {WithoutTrailingSeparators(entry), BaseRule::kConfigDirs};
    }
    if (colon == std::string_view::npos) break;
    dirs.remove_prefix(colon + 1);
  }
  return {"/etc/xdg", BaseRule::kEtcXdg};
}

std::string InBase(std::string_view base, std::string_view below) {
  std::string path(base);
  if (path.empty() || path.back() != '/') path.push_back('/');
  return path += below;
}

const char* RegistryVariable(bool machine) {
  return machine ? "NORVANE_MACHINE_REGISTRY" : "NORVANE_USER_REGISTRY";
}

HiveFile HiveFileOf(bool machine) {
  const std::string_view chosen = Environment(RegistryVariable(machine));
  if (!chosen.empty()) return {std::string(chosen), true, BaseRule::kEtcXdg};
  const Base base = machine ? MachineConfigBase() : UserConfigBase();
  if (!base.path) return {std::nullopt, false, base.rule};
  return {InBase(*base.path, kRegistryBelowBase), false, base.rule};
}

}  // namespace xdgbase
