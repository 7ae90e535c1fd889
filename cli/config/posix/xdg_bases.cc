#include "config/posix/xdg_bases.h"

#include <cstdlib>
#include <string_view>

#include "text/utf8.h"

namespace pdfcli {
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

XdgBase UserConfigBase() {
  XdgBase base;
  const std::string_view configHome = Environment("XDG_CONFIG_HOME");
  if (IsAbsolute(configHome)) {
    base.path = WithoutTrailingSeparators(configHome);
    base.rule = "$XDG_CONFIG_HOME";
    return base;
  }
  if (!configHome.empty()) {
    base.problems.push_back(
        {"", 0,
         "XDG_CONFIG_HOME is not an absolute path ('" +
             WithReplacements(configHome) +
             "'), so it is ignored; set it to an absolute path or unset it"});
  }
  const std::string_view home = Environment("HOME");
  if (!IsAbsolute(home)) {
    base.problems.push_back(
        {"", 0,
         (home.empty() ? std::string("HOME is not set")
                       : "HOME is not an absolute path ('" +
                             WithReplacements(home) + "')") +
             ", so the user's configuration folder, and with it the user's "
             "settings folder, cannot be found; set HOME, or XDG_CONFIG_HOME "
             "to an absolute path, or name the folder in a registry file that "
             "NORVANE_USER_REGISTRY names ('pdfsettings config set "
             "user-folder DIR' writes it there)"});
    base.rule = "none (no HOME)";
    return base;
  }
  base.path = InBase(WithoutTrailingSeparators(home), ".config");
  base.rule = "$HOME/.config";
  return base;
}

XdgBase MachineConfigBase() {
  XdgBase base;
  std::string_view dirs = Environment("XDG_CONFIG_DIRS");
  while (!dirs.empty()) {
    const std::size_t colon = dirs.find(':');
    const std::string_view entry = dirs.substr(0, colon);
    if (IsAbsolute(entry)) {
      base.path = WithoutTrailingSeparators(entry);
      base.rule = "$XDG_CONFIG_DIRS";
      return base;
    }
    if (colon == std::string_view::npos) break;
    dirs.remove_prefix(colon + 1);
  }
  base.path = "/etc/xdg";
  base.rule = "/etc/xdg";
  return base;
}

std::string InBase(const std::string& base, const char* below) {
  std::string path = base;
  if (path.empty() || path.back() != '/') path.push_back('/');
  return path += below;
}

}  // namespace pdfcli
