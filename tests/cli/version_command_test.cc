// The pdfsettings program as a user meets it: help, the version command,
// finding the component, and the exit codes its help promises.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "cli/run_program.h"

namespace {

using pdfcli_test::RunProgram;

const std::string kProgram = PDFSETTINGS_CLI_PATH;
const std::string kComponent = PDFSETTINGS_COMPONENT_PATH;
// Keeps a caller's PDFSETTINGS_COMPONENT from steering the tests.
const std::map<std::string, std::string> kCleanEnvironment = {
    {"PDFSETTINGS_COMPONENT", ""}};

TEST(VersionCommandTest, PrintsTheComponentVersionFoundNextToTheProgram) {
  auto result = RunProgram(kProgram, {"version"}, kCleanEnvironment);
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.out, "pdfsettings component 66304 (1.3.0)\n");
  EXPECT_EQ(result.err, "");
}

TEST(VersionCommandTest, TheComponentOptionAndVariableAreHonoured) {
  EXPECT_EQ(RunProgram(kProgram, {"--component", kComponent, "version"},
                       kCleanEnvironment)
                .exitCode,
            0);
  EXPECT_EQ(RunProgram(kProgram, {"--component=" + kComponent, "version"},
                       kCleanEnvironment)
                .exitCode,
            0);
  EXPECT_EQ(
      RunProgram(kProgram, {"version"}, {{"PDFSETTINGS_COMPONENT", kComponent}})
          .exitCode,
      0);
}

// A place the user named is the only one tried: a wrong path is an error
// even though a component lies next to the program.
TEST(VersionCommandTest, AComponentThatCannotBeLoadedExitsWithTwo) {
  struct Case {
    std::vector<std::string> args;
    std::map<std::string, std::string> environment;
    std::string named;
  };
  const Case cases[] = {
      {{"--component", "/no/such/libpdfsettings.so", "version"},
       kCleanEnvironment,
       "/no/such/libpdfsettings.so (--component)"},
      {{"version"},
       {{"PDFSETTINGS_COMPONENT", "/no/such/lib.so"}},
       "/no/such/lib.so (PDFSETTINGS_COMPONENT)"},
      {{"--component", "/", "version"}, kCleanEnvironment, "/ (--component)"},
  };
  for (const Case& c : cases) {
    auto result = RunProgram(kProgram, c.args, c.environment);
    EXPECT_EQ(result.exitCode, 2) << c.named;
    EXPECT_NE(result.err.find("cannot load the settings component"),
              std::string::npos)
        << result.err;
    EXPECT_NE(result.err.find(c.named), std::string::npos) << result.err;
    EXPECT_NE(result.err.find("--component PATH"), std::string::npos);
    EXPECT_EQ(result.out, "");
  }
}

// A library that loads but is not the component (it lacks the exports).
TEST(VersionCommandTest, ALibraryWithoutTheExportsExitsWithTwo) {
  auto result = RunProgram(kProgram, {"--component", "libm.so.6", "version"},
                           kCleanEnvironment);
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_NE(result.err.find("libm.so.6"), std::string::npos) << result.err;
}

TEST(VersionCommandTest, WithoutAComponentBesideItEveryPlaceIsNamed) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / "pdfsettings-cli-alone";
  std::filesystem::create_directories(folder);
  const std::filesystem::path copy = folder / "pdfsettings";
  std::filesystem::copy_file(kProgram, copy,
                             std::filesystem::copy_options::overwrite_existing);
  auto result = RunProgram(copy.string(), {"version"}, kCleanEnvironment);
  std::filesystem::remove_all(folder);
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_NE(result.err.find("next to pdfsettings"), std::string::npos)
      << result.err;
  EXPECT_NE(result.err.find("install library folder"), std::string::npos);
}

TEST(UsageTest, HelpAndExitCodes) {
  struct Case {
    std::vector<std::string> args;
    int exitCode;
    std::string inOut;
    std::string inErr;
  };
  const Case cases[] = {
      {{"--help"}, 0, "Exit codes:", ""},
      {{"-h"}, 0, "Commands:", ""},
      {{"help"}, 0, "version", ""},
      {{"help", "version"},
       0,
       "Usage: pdfsettings [--component PATH] version",
       ""},
      {{"version", "--help"}, 0, "Print the version", ""},
      {{}, 64, "", "Usage:"},
      {{"frobnicate"}, 64, "", "unknown command 'frobnicate'"},
      {{"help", "frobnicate"}, 64, "", "unknown command 'frobnicate'"},
      {{"--verbose", "version"}, 64, "", "unknown option '--verbose'"},
      {{"--component"}, 64, "", "--component needs a PATH"},
      {{"version", "extra"}, 64, "", "unexpected argument 'extra'"},
  };
  for (const Case& c : cases) {
    auto result = RunProgram(kProgram, c.args, kCleanEnvironment);
    std::string shown;
    for (const auto& arg : c.args) shown += arg + " ";
    EXPECT_EQ(result.exitCode, c.exitCode) << shown << result.err;
    EXPECT_NE(result.out.find(c.inOut), std::string::npos) << shown;
    EXPECT_NE(result.err.find(c.inErr), std::string::npos) << shown;
  }
}

}  // namespace
