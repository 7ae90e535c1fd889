// What the tests of the pdfsettings program share: the built program and
// component, an environment that keeps a caller's PDFSETTINGS_COMPONENT from
// steering them and has the program check the host for leaks, and a scratch
// folder of the test's own.
//
// On Windows the component reads the real registry and shell folders of the
// test's Wine prefix, never the variables of the POSIX stand-ins: a test's
// registry lines are written as keys (support/registry_scene.h), and the
// fixture deletes the keys and the settings folders below the shell folders
// before and after each test (tests/CMakeLists.txt runs these tests one at a
// time with the other tests that write them).
#ifndef PDFSETTINGS_TESTS_CLI_CLI_TEST_H
#define PDFSETTINGS_TESTS_CLI_CLI_TEST_H

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <system_error>
#include <vector>

#include "cli/run_program.h"

namespace pdfcli_test {

inline const std::string kProgram = PDFSETTINGS_CLI_PATH;
inline const std::string kComponent = PDFSETTINGS_COMPONENT_PATH;
// How the program ends the system's words for a file that is not there: the
// words themselves on POSIX, the error's number on Windows (whose words are
// in the user's language).
#if defined(_WIN32)
inline const std::string kNoSuchFile = "(Windows error 2)";
#else
inline const std::string kNoSuchFile = "No such file or directory";
#endif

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

// setting for a run under strace: LeakSanitizer cannot run under ptrace,
// so it is turned off there; the host's own leak check stays.
inline ProgramSetting UnderPtrace(ProgramSetting setting) {
  const char* asan = std::getenv("ASAN_OPTIONS");
  setting.environment["ASAN_OPTIONS"] =
      std::string(asan == nullptr ? "" : asan) + ":detect_leaks=0";
  return setting;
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
    ForgetSystemScene();
    std::random_device random;
    const std::filesystem::path temporary =
        std::filesystem::temp_directory_path();
    for (int attempt = 0; attempt < 100 && folder.empty(); ++attempt) {
      const std::filesystem::path candidate =
          temporary / ("pdfsettings-cli-test-" + std::to_string(random()));
      std::error_code error;
      if (std::filesystem::create_directory(candidate, error)) {
        folder = candidate;
      }
    }
    ASSERT_FALSE(folder.empty()) << "cannot make a folder in " << temporary;
  }
  void TearDown() override {
    RemoveFolder();
    ForgetSystemScene();
  }

  // Clean(), with HOME, the XDG folders and both registry files inside the
  // scratch folder, so that the program never reaches a folder of the
  // machine's own (on Windows the component reads none of them: the
  // fixture confines the registry and shell folders instead).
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

  // The folder 'pdfsettings folder' gives in the Confined() setting: below
  // XDG_CONFIG_HOME, or on Windows below the user's application-data shell
  // folder.
  std::filesystem::path UserSettingsFolder() const;
  // A registry file of these lines in the scratch folder ("machine.reg" or
  // "user.reg", after the version header), for the POSIX stand-in; on
  // Windows the lines as keys of that hive.
  void WriteRegistry(const char* file,
                     const std::vector<std::string>& lines) const;

  std::filesystem::path folder;

 private:
  // Removes folder and all it holds (on Windows read-only files too, which
  // the system would not delete).
  void RemoveFolder() const;
  // On Windows: deletes the test's registry keys and the settings folders
  // below the shell folders; elsewhere nothing (they lie in folder).
  static void ForgetSystemScene();
};

}  // namespace pdfcli_test

#endif  // PDFSETTINGS_TESTS_CLI_CLI_TEST_H
