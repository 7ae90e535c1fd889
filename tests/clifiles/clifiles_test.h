// The fixture of the tests of the program's safe writing (cli/files/): a
// HostTest (these tests make nothing in the host, and it must stay so)
// with a temporary folder of the test's own, and the message of the
// CommandError an action throws.
#ifndef PDFSETTINGS_TESTS_CLIFILES_CLIFILES_TEST_H
#define PDFSETTINGS_TESTS_CLIFILES_CLIFILES_TEST_H

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

#include "command_error.h"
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

  // Makes path's last-write time two hours old.
  static void Age(const std::string& path) {
    namespace fs = std::filesystem;
    fs::last_write_time(fs::path(path), fs::file_time_type::clock::now() -
                                            std::chrono::hours(2));
  }

  TempFolder temp;
};

#endif  // PDFSETTINGS_TESTS_CLIFILES_CLIFILES_TEST_H
