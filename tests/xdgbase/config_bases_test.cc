// The XDG rules that the component's POSIX stand-ins and the program share:
// the configuration bases and the registry hives' files, for every kind of
// environment (each case sets the variables in this test's own process).
#include "xdgbase/config_bases.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

using xdgbase::BaseRule;

using Environment = std::map<std::string, std::optional<std::string>>;

void Set(const Environment& environment) {
  for (const char* name :
       {"HOME", "XDG_CONFIG_HOME", "XDG_CONFIG_DIRS", "NORVANE_USER_REGISTRY",
        "NORVANE_MACHINE_REGISTRY"}) {
    unsetenv(name);
  }
  for (const auto& [name, value] : environment) {
    if (value) setenv(name.c_str(), value->c_str(), 1);
  }
}

TEST(ConfigBasesTest, TheUsersBaseAndFileFollowTheRules) {
  struct Case {
    Environment environment;
    std::optional<std::string> base;
    BaseRule rule;
    std::optional<std::string> file;
  };
  const std::vector<Case> cases = {
      {{{"HOME", "/home/me"}},
       "/home/me/.config",
       BaseRule::kHome,
       "/home/me/.config/Norvane/pdfsettings.reg"},
      {{{"HOME", "/home/me//"}},
       "/home/me/.config",
       BaseRule::kHome,
       "/home/me/.config/Norvane/pdfsettings.reg"},
      {{{"HOME", "/"}},
       "/.config",
       BaseRule::kHome,
       "/.config/Norvane/pdfsettings.reg"},
      {{{"HOME", "/home/me"}, {"XDG_CONFIG_HOME", "/cfg//"}},
       "/cfg",
       BaseRule::kConfigHome,
       "/cfg/Norvane/pdfsettings.reg"},
      {{{"HOME", "/home/me"}, {"XDG_CONFIG_HOME", "relative"}},
       "/home/me/.config",
       BaseRule::kHome,
       "/home/me/.config/Norvane/pdfsettings.reg"},
      {{{"XDG_CONFIG_HOME", "/"}},
       "/",
       BaseRule::kConfigHome,
       "/Norvane/pdfsettings.reg"},
      {{}, std::nullopt, BaseRule::kNoHome, std::nullopt},
      {{{"HOME", ""}}, std::nullopt, BaseRule::kNoHome, std::nullopt},
      {{{"HOME", "home/me"}}, std::nullopt, BaseRule::kNoHome, std::nullopt},
      {{{"NORVANE_USER_REGISTRY", "relative.reg"}},
       std::nullopt,
       BaseRule::kNoHome,
       "relative.reg"},
      {{{"HOME", "/home/me"}, {"NORVANE_USER_REGISTRY", ""}},
       "/home/me/.config",
       BaseRule::kHome,
       "/home/me/.config/Norvane/pdfsettings.reg"},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    Set(c.environment);
    const xdgbase::Base base = xdgbase::UserConfigBase();
    EXPECT_EQ(base.path, c.base) << "case " << i;
    EXPECT_EQ(base.rule, c.rule) << "case " << i;
    const xdgbase::HiveFile file = xdgbase::HiveFileOf(false);
    EXPECT_EQ(file.path, c.file) << "case " << i;
  }
}

TEST(ConfigBasesTest, TheMachinesBaseAndFileFollowTheRules) {
  struct Case {
    std::optional<std::string> dirs;
    std::optional<std::string> chosen;
    std::string base;
    BaseRule rule;
    std::string file;
  };
  const std::vector<Case> cases = {
      {{},
       {},
       "/etc/xdg",
       BaseRule::kEtcXdg,
       "/etc/xdg/Norvane/pdfsettings.reg"},
      {"",
       {},
       "/etc/xdg",
       BaseRule::kEtcXdg,
       "/etc/xdg/Norvane/pdfsettings.reg"},
      {"rel:/site//:/other",
       {},
       "/site",
       BaseRule::kConfigDirs,
       "/site/Norvane/pdfsettings.reg"},
      {"rel:also-rel",
       {},
       "/etc/xdg",
       BaseRule::kEtcXdg,
       "/etc/xdg/Norvane/pdfsettings.reg"},
      {"::/", {}, "/", BaseRule::kConfigDirs, "/Norvane/pdfsettings.reg"},
      {"/site", "/chosen/machine.reg", "/site", BaseRule::kConfigDirs,
       "/chosen/machine.reg"},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    Environment environment;
    if (c.dirs) environment["XDG_CONFIG_DIRS"] = c.dirs;
    if (c.chosen) environment["NORVANE_MACHINE_REGISTRY"] = c.chosen;
    Set(environment);
    const xdgbase::Base base = xdgbase::MachineConfigBase();
    EXPECT_EQ(base.path, c.base) << "case " << i;
    EXPECT_EQ(base.rule, c.rule) << "case " << i;
    const xdgbase::HiveFile file = xdgbase::HiveFileOf(true);
    EXPECT_EQ(file.path, c.file) << "case " << i;
    EXPECT_EQ(file.fromVariable, c.chosen.has_value()) << "case " << i;
  }
}

}  // namespace
