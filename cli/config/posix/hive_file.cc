#include "config/posix/hive_file.h"

#include <cstdlib>
#include <string_view>

namespace pdfcli {
namespace {

constexpr std::string_view kFileBelowBase = "Norvane/pdfsettings.reg";

bool IsAbsolute(std::string_view path) {
  return !path.empty() && path.front() == '/';
}

std::string_view Environment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

std::string InBase(std::string_view base) {
  while (base.size() > 1 && base.back() == '/') base.remove_suffix(1);
  std::string path(base);
  if (path.back() != '/') path.push_back('/');
  return path += kFileBelowBase;
}

}  // namespace

HiveFile HiveFileOf(bool machine) {
  const char* variable =
      machine ? "NORVANE_MACHINE_REGISTRY" : "NORVANE_USER_REGISTRY";
  const std::string_view chosen = Environment(variable);
  if (!chosen.empty()) {
    return {std::string(chosen), std::string("env:") + variable};
  }
  if (machine) {
    for (std::string_view dirs = Environment("XDG_CONFIG_DIRS");
         !dirs.empty();) {
      const std::size_t colon = dirs.find(':');
      const std::string_view entry = dirs.substr(0, colon);
      if (IsAbsolute(entry)) {
        return {InBase(entry),
                "default:$XDG_CONFIG_DIRS/Norvane/pdfsettings.reg"};
      }
      if (colon == std::string_view::npos) break;
      dirs.remove_prefix(colon + 1);
    }
    return {InBase("/etc/xdg"), "default:/etc/xdg/Norvane/pdfsettings.reg"};
  }
  const std::string_view configHome = Environment("XDG_CONFIG_HOME");
  if (IsAbsolute(configHome)) {
    return {InBase(configHome),
            "default:$XDG_CONFIG_HOME/Norvane/pdfsettings.reg"};
  }
  const std::string_view home = Environment("HOME");
  if (IsAbsolute(home)) {
    std::string_view base = home;
    while (base.size() > 1 && base.back() == '/') base.remove_suffix(1);
    std::string config(base);
    if (config.back() != '/') config.push_back('/');
    return {InBase(config + ".config"),
            "default:$HOME/.config/Norvane/pdfsettings.reg"};
  }
  return {"", "default:none (no HOME)"};
}

}  // namespace pdfcli
