// What the tests of the pdfsettings program share: the built program and
// component, an environment that keeps a caller's PDFSETTINGS_COMPONENT from
// steering them and has the program check the host for leaks, and a scratch
// folder of the test's own.
#ifndef PDFSETTINGS_TESTS_CLI_CLI_TEST_H
#define PDFSETTINGS_TESTS_CLI_CLI_TEST_H

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cli/run_program.h"

namespace pdfcli_test {

inline const std::string kProgram = PDFSETTINGS_CLI_PATH;
inline const std::string kComponent = PDFSETTINGS_COMPONENT_PATH;

// PDFSETTINGS_CHECK_HOST makes the program end with exit 70 and the host's
// leak report when a command left anything alive in the host.
inline ProgramSetting Clean() {
  return {{{"PDFSETTINGS_COMPONENT", std::nullopt},
           {"PDFSETTINGS_CHECK_HOST", "1"}},
          {},
          {},
          {}};
}

inline ProgramResult Pdfsettings(const std::vector<std::string>& args,
                                 ProgramSetting setting = Clean()) {
  return RunProgram(kProgram, args, setting);
}

inline std::string Shown(const std::vector<std::string>& args) {
  std::string shown = "pdfsettings";
  for (const std::string& arg : args) shown += " '" + arg + "'";
  return shown;
}

// A fixture with a scratch folder, removed at the end.
class CliTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/pdfsettings-cli-test-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(folder); }

  // Clean(), with HOME, the XDG folders and both registry files inside the
  // scratch folder, so that the program never reaches a folder of the
  // machine's own.
  ProgramSetting Confined() const {
    ProgramSetting setting = Clean();
    setting.environment["HOME"] = (folder / "home").string();
    setting.environment["XDG_CONFIG_HOME"] = (folder / "config").string();
    setting.environment["XDG_CONFIG_DIRS"] = (folder / "xdg").string();
    setting.environment["NORVANE_MACHINE_REGISTRY"] =
        (folder / "machine.reg").string();
    setting.environment["NORVANE_USER_REGISTRY"] =
        (folder / "user.reg").string();
    return setting;
  }

  std::filesystem::path folder;
};

}  // namespace pdfcli_test

#endif  // PDFSETTINGS_TESTS_CLI_CLI_TEST_H
