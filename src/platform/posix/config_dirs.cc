/*
 * Works out the user's and the machine's configuration base folders from environment variables,
 * testing each candidate for a leading "/" before trimming its end.
 */
#include "platform/posix/config_dirs.h"

#include <cstdlib>
#include <string_view>

namespace platform::posix {
namespace {

bool IsAbsolute(std::string_view path) {
  return !path.empty() && path.front() == '/';
}

std::string WithoutTrailingSeparators(std::string_view path) {
  while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
  return std::string(path);
}

std::string_view Environment(const char* name) {
  // getenv gives null for an unset name; mapping that to "" makes unset and empty the same case
  // for the callers.
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

}  // namespace

std::optional<std::string> UserConfigBase() {
  std::string_view config_home = Environment("XDG_CONFIG_HOME");
  if (IsAbsolute(config_home)) return WithoutTrailingSeparators(config_home);
  std::string_view home = Environment("HOME");
  if (!IsAbsolute(home)) return std::nullopt;
  std::string base = WithoutTrailingSeparators(home);
  // Only a home of "/" still ends in a separator here. "/home/a//" was trimmed to "/home/a" and
  // needs one, giving "/home/a/.config".
  if (base.back() != '/') base.push_back('/');
  base += ".config";
  return base;
}

std::string MachineConfigBase() {
  std::string_view dirs = Environment("XDG_CONFIG_DIRS");
  while (!dirs.empty()) {
    std::size_t colon = dirs.find(':');
    std::string_view entry = dirs.substr(0, colon);
    if (IsAbsolute(entry)) return WithoutTrailingSeparators(entry);
    // The last entry has no colon after it. Without this exit, npos + 1 would wrap to 0 and the
    // loop would never shorten dirs.
    if (colon == std::string_view::npos) break;
    dirs.remove_prefix(colon + 1);
  }
  return "/etc/xdg";
}

}  // namespace platform::posix
