// The fixture of the tests of the program's safe writing (cli/files/): a
// HostTest (these tests make nothing in the host, and it must stay so)
// with a temporary folder of the test's own, and the message of the
// CommandError an action throws.
#ifndef PDFSETTINGS_TESTS_CLIFILES_CLIFILES_TEST_H
#define PDFSETTINGS_TESTS_CLIFILES_CLIFILES_TEST_H

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <functional>
#include <string>

#include "errors/command_error.h"
#include "support/host_test.h"
#include "support/temp_folder.h"

class CliFilesTest : public HostTest {
 protected:
  // The exit code and message of what action throws; {0, ""} when it
  // throws nothing.
  static std::pair<int, std::string> Refusal(
      const std::function<void()>& action) {
    try {
      action();
    } catch (const pdfcli::CommandError& error) {
      return {error.exitCode(), error.what()};
    }
    return {0, ""};
  }

  // Makes path's last-write time two hours old (also a folder's, which
  // std::filesystem cannot set on Windows).
  static void Age(const std::string& path) {
    ASSERT_TRUE(SetWriteTime(path, std::time(nullptr) - 2 * 3600, 0)) << path;
  }

  TempFolder temp;
};

#endif  // PDFSETTINGS_TESTS_CLIFILES_CLIFILES_TEST_H
