// What only the Windows form of pdfsettings has: arguments that arrive as
// UTF-16 through wmain, standard streams in binary mode, paths printed with
// '\', a file system that ignores letter case, the read-only attribute, and
// a file another process holds open without delete sharing.
#include <windows.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cli/settings_command_test.h"
#include "support/temp_folder.h"

namespace pdfcli_test {
namespace {

std::string Utf8(const char8_t* text) {
  return reinterpret_cast<const char*>(text);
}

std::string Utf8(const fs::path& path) {
  const std::u8string text = path.u8string();
  return {text.begin(), text.end()};
}

using WindowsProgramTest = SettingsCommandTest;

// The names in the folder but the folder's lock file, which every change
// leaves (files/folder_lock.h).
std::set<std::string> FilesIn(const fs::path& folder) {
  std::set<std::string> names = NamesIn(Utf8(folder));
  names.erase(".pdfsettings.lock");
  return names;
}

// Characters outside every ANSI code page: the narrow command line would
// turn them into '?'.
TEST_F(WindowsProgramTest, ArgumentsOutsideTheCodePageArriveWhole) {
  for (const char8_t* name : {u8"Ελληνικά", u8"設定ファイル"}) {
    const fs::path made =
        folder / fs::path(std::u8string(name) + u8".joboptions");
    const ProgramResult result =
        Run({"new", Utf8(name), "--folder", Utf8(folder)});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, Utf8(made) + "\n");
    EXPECT_TRUE(fs::is_regular_file(made)) << result.out;
    EXPECT_EQ(Run({"validate", Utf8(made)}).out, Utf8(made) + ": valid\n");
  }
  // Nothing else was made beside them (no file of a mangled name).
  EXPECT_EQ(FilesIn(folder).size(), 2u);
}

// Binary mode: the writer's CR LF comes out as it is, a LF gains no CR, and
// standard input reads past a 0x1A byte.
TEST_F(WindowsProgramTest, StandardStreamsAreBinaryOnAPipe) {
  const std::string file = Copy("standard.joboptions");
  const ProgramResult shown = Run({"show", file});
  ASSERT_EQ(shown.exitCode, 0) << shown.err;
  EXPECT_EQ(shown.out, Contents(file));
  EXPECT_NE(shown.out.find("\r\n"), std::string::npos);
  EXPECT_EQ(shown.out.find("\r\r\n"), std::string::npos);
  EXPECT_EQ(Run({"get", file, "CompatibilityLevel"}).out, "1.4\n");
  // get escapes control characters, so the byte read past shows as \x1A.
  const ProgramResult piped =
      RunWithInput({"get", "-", "Binding"},
                   "<< /Description (a\x1A"
                   "b) /Binding /Left >> setkalderparams\r\n");
  EXPECT_EQ(piped.exitCode, 0) << piped.err;
  EXPECT_EQ(piped.out, "/Left\n");
  EXPECT_EQ(RunWithInput({"get", "-", "Description"},
                         "<< /Description (a\x1A"
                         "b) >> setkalderparams\r\n")
                .out,
            "(a\\x1Ab)\n");
}

TEST_F(WindowsProgramTest, PathsArePrintedWithBackslashesOnly) {
  const ProgramResult made =
      Run({"new", "Slashes", "--folder", folder.generic_string() + "/"});
  ASSERT_EQ(made.exitCode, 0) << made.err;
  EXPECT_EQ(made.out, (folder / "Slashes.joboptions").string() + "\n");
  EXPECT_EQ(made.out.find('/'), std::string::npos) << made.out;

  const ProgramResult mine = Run({"new", "Mine"});
  ASSERT_EQ(mine.exitCode, 0) << mine.err;
  EXPECT_EQ(mine.out,
            (UserSettingsFolder() / "Mine.joboptions").string() + "\n");
  EXPECT_EQ(mine.out.find('/'), std::string::npos) << mine.out;
  const ProgramResult settingsFolder = Run({"folder"});
  EXPECT_EQ(settingsFolder.out, UserSettingsFolder().string() + "\n");
  EXPECT_EQ(settingsFolder.out.find('/'), std::string::npos);
}

// The file system finds "MINE" as "Mine": new must not take it for free.
TEST_F(WindowsProgramTest, NewRefusesANameDifferingOnlyInLetterCase) {
  const std::string existing = Write("Mine.joboptions", "my own text\n");
  const ProgramResult result =
      Run({"new", "MINE", "--folder", folder.string()});
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_NE(result.err.find("already exists"), std::string::npos) << result.err;
  EXPECT_EQ(Contents(existing), "my own text\n");
  EXPECT_EQ(FilesIn(folder), std::set<std::string>{"Mine.joboptions"});
}

TEST_F(WindowsProgramTest, SetRefusesAFileWithTheReadOnlyAttribute) {
  const std::string file = Copy("standard.joboptions");
  const std::string original = Contents(file);
  ASSERT_TRUE(
      SetFileAttributesW(fs::path(file).c_str(), FILE_ATTRIBUTE_READONLY));
  const ProgramResult result = Run({"set", file, "Binding=/Right"});
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_NE(result.err.find("cannot write the settings file '" + file + "'"),
            std::string::npos)
      << result.err;
  EXPECT_EQ(Contents(file), original);
  EXPECT_EQ(
      GetFileAttributesW(fs::path(file).c_str()) & FILE_ATTRIBUTE_READONLY,
      static_cast<DWORD>(FILE_ATTRIBUTE_READONLY));
  EXPECT_EQ(FilesIn(folder), std::set<std::string>{"standard.joboptions"});
}

// Held open by another process (here the test) that shares reading and
// writing but not deletion, the file cannot be replaced: set says so and
// leaves it as it was; once it is closed, set changes it.
TEST_F(WindowsProgramTest, SetReportsAFileHeldOpenWithoutDeleteSharing) {
  const std::string file = Copy("standard.joboptions");
  const std::string original = Contents(file);
  HANDLE held = CreateFileW(fs::path(file).c_str(), GENERIC_READ,
                            FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  const ProgramResult result = Run({"set", file, "Binding=/Right"});
  CloseHandle(held);
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_NE(result.err.find("cannot write the settings file '" + file +
                            "': it is open in another program that does not "
                            "allow it to be replaced; close it and try again"),
            std::string::npos)
      << result.err;
  EXPECT_EQ(Contents(file), original);
  EXPECT_EQ(FilesIn(folder), std::set<std::string>{"standard.joboptions"});

  const ProgramResult later = Run({"set", file, "Binding=/Right"});
  EXPECT_EQ(later.exitCode, 0) << later.err;
  EXPECT_EQ(Run({"get", file, "Binding"}).out, "/Right\n");
}

}  // namespace
}  // namespace pdfcli_test
