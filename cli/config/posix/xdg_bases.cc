/*
 * Adds to the bases that xdgbase finds the rule in words and, for the user's, warnings about
 * variables that did not lead to one. The library makes the choice; the environment is read again
 * here for the warnings alone.
 */
#include "config/posix/xdg_bases.h"

#include <cstdlib>
#include <string_view>

#include "text/utf8.h"
#include "xdgbase/config_bases.h"

namespace pdfcli {
namespace {

// Unset and empty both give an empty view; the view points into the environment, so it holds only
// while the variable is unchanged.
std::string_view Environment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

}  // namespace

std::string RuleText(xdgbase::BaseRule rule) {
  switch (rule) {
    case xdgbase::BaseRule::kConfigHome:
      return "$XDG_CONFIG_HOME";
    case xdgbase::BaseRule::kHome:
      return "$HOME/.config";
    case xdgbase::BaseRule::kNoHome:
      return "none (no HOME)";
    case xdgbase::BaseRule::kConfigDirs:
      return "$XDG_CONFIG_DIRS";
    case xdgbase::BaseRule::kEtcXdg:
      return "/etc/xdg";
  }
  return {};
}

XdgBase UserConfigBase() {
  const xdgbase::Base found = xdgbase::UserConfigBase();
  XdgBase base{found.path.value_or(""), RuleText(found.rule), {}};
  const std::string_view configHome = Environment("XDG_CONFIG_HOME");
  // With XDG_CONFIG_HOME=conf and HOME=/home/u the rule is kHome, so the warning quotes conf; an
  // empty variable counts as unset and gives none.
  if (found.rule != xdgbase::BaseRule::kConfigHome && !configHome.empty()) {
    base.problems.push_back(
        {"", 0,
         "XDG_CONFIG_HOME is not an absolute path ('" +
             WithReplacements(configHome) +
             "'), so it is ignored; set it to an absolute path or unset it"});
  }
  // Can follow the warning above: a relative XDG_CONFIG_HOME without a usable HOME gives both.
  if (found.rule == xdgbase::BaseRule::kNoHome) {
    const std::string_view home = Environment("HOME");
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
  }
  return base;
}

XdgBase MachineConfigBase() {
  const xdgbase::Base found = xdgbase::MachineConfigBase();
  return {found.path.value_or(""), RuleText(found.rule), {}};
}

std::string InBase(const std::string& base, const char* below) {
  return xdgbase::InBase(base, below);
}

}  // namespace pdfcli
