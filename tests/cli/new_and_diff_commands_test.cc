// pdfsettings new and diff.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "cli/settings_command_test.h"

namespace pdfcli_test {
namespace {

using NewAndDiffTest = SettingsCommandTest;
using nlohmann::ordered_json;

// The example standard.joboptions holds the writer's bytes of the standard
// defaults, so a new file from the defaults is the same file.
TEST_F(NewAndDiffTest, NewMakesAValidFileOfTheDefaults) {
  const std::string path = (folder / "My Print.joboptions").string();
  const ProgramResult result =
      Run({"new", "My Print", "--folder", folder.string()});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.out, path + "\n");
  EXPECT_EQ(Run({"validate", path}).out, path + ": valid\n");
  EXPECT_EQ(Contents(path), Contents(kExamples / "standard.joboptions"));
}

TEST_F(NewAndDiffTest, NewWithoutAFolderWritesIntoTheUsersSettingsFolder) {
  const fs::path settings = UserSettingsFolder();
  const ProgramResult result = Run({"new", "Mine"});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.out, (settings / "Mine.joboptions").string() + "\n");
  EXPECT_EQ(Contents((settings / "Mine.joboptions").string()),
            Contents(kExamples / "standard.joboptions"));
  EXPECT_EQ(Run({"new", "Mine"}).exitCode, 2);
}

TEST_F(NewAndDiffTest, NewFromAFileTakesItsSettings) {
  const ProgramResult result =
      Run({"new", "Press", "--folder", folder.string() + "/", "--from",
           Copy("press-quality.joboptions")});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  const fs::path path = folder / "Press.joboptions";
  EXPECT_EQ(result.out, path.string() + "\n");
  EXPECT_EQ(Contents(path), Contents(kExamples / "press-quality.joboptions"));

  const ProgramResult piped = RunWithInput(
      {"new", "Office", "--folder", folder.string(), "--from", "-"},
      Contents(kExamples / "office-print.joboptions"));
  ASSERT_EQ(piped.exitCode, 0) << piped.err;
  EXPECT_EQ(Contents(folder / "Office.joboptions"),
            Run({"show", Copy("office-print.joboptions")}).out);
}

TEST_F(NewAndDiffTest, NewFromInvalidSettingsMakesNoFile) {
  const ProgramResult result =
      Run({"new", "Broken", "--folder", folder.string(), "--from",
           Copy("invalid-settings.joboptions")});
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_NE(result.out.find("4 problems"), std::string::npos) << result.out;
  EXPECT_NE(result.err.find("no file was made"), std::string::npos);
  EXPECT_FALSE(fs::exists(folder / "Broken.joboptions"));
}

TEST_F(NewAndDiffTest, NewNeverReplacesAFile) {
  const std::string existing = Write("Mine.joboptions", "my own text\n");
  const ProgramResult result =
      Run({"new", "Mine", "--folder", folder.string()});
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_NE(result.err.find("'" + existing + "' already exists"),
            std::string::npos)
      << result.err;
  EXPECT_EQ(Contents(existing), "my own text\n");
#if !defined(_WIN32)
  // Nor a symbolic link, even one that points nowhere (POSIX only: making
  // one on Windows takes a privilege a user seldom has).
  fs::create_symlink(folder / "nowhere", folder / "Link.joboptions");
  EXPECT_EQ(Run({"new", "Link", "--folder", folder.string()}).exitCode, 2);
  EXPECT_FALSE(fs::exists(folder / "nowhere"));
#endif
}

// The suffix is taken off exactly as the list takes it off: only the
// lower-case ".joboptions" at the end.
TEST_F(NewAndDiffTest, NewTakesTheSuffixOffTheName) {
  const struct {
    std::string name;
    std::string file;
  } cases[] = {{"x.joboptions", "x.joboptions"},
               {"x.JobOptions", "x.JobOptions.joboptions"},
               {"x.joboptions ", "x.joboptions .joboptions"},
               {"x.joboptions.joboptions", "x.joboptions.joboptions"}};
  // Each in a folder of its own: on Windows two of these names differ only
  // in letter case, which names one file there.
  int made = 0;
  for (const auto& c : cases) {
    const fs::path own = folder / std::to_string(++made);
    fs::create_directory(own);
    const ProgramResult result = Run({"new", c.name, "--folder", own.string()});
    EXPECT_EQ(result.exitCode, 0) << c.name << ": " << result.err;
    EXPECT_EQ(result.out, (own / c.file).string() + "\n");
    EXPECT_TRUE(fs::exists(own / c.file)) << c.file;
  }
}

TEST_F(NewAndDiffTest, NewRefusesBadNamesAndFolders) {
  std::vector<std::string> names = {"",
                                    "a/b",
                                    "/abs",
                                    ".",
                                    "..",
                                    "   ",
                                    " \t ",
                                    "a\x1B[2Jb",
                                    "a\nb",
                                    "a\xC2\x85"
                                    "b"};
#if defined(_WIN32)
  names.push_back("a\\b");  // the system's own separator
#endif
  for (const std::string& name : names) {
    const ProgramResult result =
        Run({"new", name, "--folder", folder.string()});
    EXPECT_EQ(result.exitCode, 2) << "'" << name << "'";
    EXPECT_NE(result.err.find("NAME"), std::string::npos) << result.err;
    EXPECT_EQ(result.err.find('\x1B'), std::string::npos) << result.err;
  }
  EXPECT_TRUE(fs::is_empty(folder)) << "a refused NAME made a file";
  // The longest name that fits, and one byte more, which says why.
  const std::string longest(255 - 11, 'n');
  EXPECT_EQ(Run({"new", longest, "--folder", folder.string()}).exitCode, 0);
  const ProgramResult tooLong =
      Run({"new", longest + "n", "--folder", folder.string()});
  EXPECT_EQ(tooLong.exitCode, 2);
  // Windows counts a file name in UTF-16 units, Linux in bytes.
#if defined(_WIN32)
  const std::string counted = "256 characters";
#else
  const std::string counted = "256 bytes";
#endif
  EXPECT_NE(tooLong.err.find("the NAME is too long: with .joboptions the file "
                             "name would have " +
                             counted),
            std::string::npos)
      << tooLong.err;
  EXPECT_EQ(tooLong.err.find("Check the folder"), std::string::npos);
  EXPECT_EQ(Run({"new", "Mine", "--folder", ""}).exitCode, 64);
  const std::string missing = (folder / "missing").string();
  const ProgramResult absent = Run({"new", "Mine", "--folder", missing});
  EXPECT_EQ(absent.exitCode, 2);
#if defined(_WIN32)
  const std::string reason = "";  // the system's own words
#else
  const std::string reason = ": No such file or directory";
#endif
  EXPECT_NE(absent.err.find("cannot write '" +
                            (fs::path(missing) / "Mine.joboptions").string() +
                            "': the folder '" + missing + "'" + reason),
            std::string::npos)
      << absent.err;
  EXPECT_FALSE(fs::exists(missing));
}

TEST_F(NewAndDiffTest, DiffOfTheSameSettingsExitsWithZero) {
  const std::string a = Copy("standard.joboptions");
  const std::string b = Write("copy.joboptions", Contents(a));
  const ProgramResult result = Run({"diff", a, b});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.out, "");
  const ProgramResult json = Run({"diff", "--json", a, b});
  EXPECT_EQ(json.exitCode, 0);
  EXPECT_EQ(ordered_json::parse(json.out),
            (ordered_json{{"changed", ordered_json::object()},
                          {"only_a", ordered_json::object()},
                          {"only_b", ordered_json::object()},
                          {"lengths", ordered_json::object()}}));
}

// Numbers compare by value (1.5 and 1.50000 are equal) and show as held,
// nested values down to the innermost that differ (arrays index by index, a
// length change as such), the page-device part as bytes; A's order first,
// then B's.
TEST_F(NewAndDiffTest, DiffListsChangedAndOneSidedKeysInOrder) {
  const std::string a = Write(
      "a.joboptions",
      "<< /Threshold 1.5 /Binding /Left /Dict << /A 1 /B [1 2] /C << /D 0.76 "
      ">> >> /OnlyA 1 /Same (x) /Near 1.5 /Arr [1 2 3] /Kind 1 >> "
      "setkalderparams\n<< >> setpagedevice\n");
  const std::string b =
      Write("b.joboptions",
            "<< /OnlyB1 /x /Same (x) /Dict << /B [1 3] /A 1 /C << /D 0.5 >> >> "
            "/Binding /Right /Threshold 1.50000 /OnlyB2 [<FEFF>] /Near "
            "1.500001 /Arr [1 5] /Kind [1] >> setkalderparams\n<< >> "
            "setpagedevice\n");
  const ProgramResult result = Run({"diff", a, b});
  EXPECT_EQ(result.exitCode, 1) << result.err;
  EXPECT_EQ(result.out,
            "~ Binding: /Left -> /Right\n"
            "~ Dict/B[1]: 2 -> 3\n"
            "~ Dict/C/D: 0.76 -> 0.5\n"
            "- OnlyA: 1\n"
            "~ Near: 1.5 -> 1.500001\n"
            "~ Arr: length 3 -> 2\n"
            "~ Arr[1]: 2 -> 5\n"
            "- Arr[2]: 3\n"
            "~ Kind: 1 -> [1]\n"
            "+ OnlyB1: /x\n"
            "+ OnlyB2: [\"\" (decoded)]\n");

  const ProgramResult json = Run({"diff", "--json", a, b});
  EXPECT_EQ(json.exitCode, 1);
  EXPECT_EQ(
      ordered_json::parse(json.out),
      (ordered_json{
          {"changed",
           {{"Binding", ordered_json::array({"Left", "Right"})},
            {"Dict/B[1]", ordered_json::array({2, 3})},
            {"Dict/C/D", ordered_json::array({0.76, 0.5})},
            {"Near", ordered_json::array({1.5, 1.500001})},
            {"Arr[1]", ordered_json::array({2, 5})},
            {"Kind", ordered_json::array({1, ordered_json::array({1})})}}},
          {"only_a", {{"OnlyA", 1}, {"Arr[2]", 3}}},
          {"only_b",
           {{"OnlyB1", "x"},
            {"OnlyB2",
             ordered_json::array({{{"type", "JoboptionsUnicodeString"},
                                   {"text", "FEFF"},
                                   {"decoded", ""}}})}}},
          {"lengths", {{"Arr", ordered_json::array({3, 2})}}}}));

  const std::string tail = Write(
      "tail.joboptions", Contents(a).substr(0, Contents(a).find("<< >>")) +
                             "<<\n>> setpagedevice\n");
  const ProgramResult tails = Run({"diff", a, tail});
  EXPECT_EQ(tails.exitCode, 1);
  EXPECT_EQ(tails.out,
            "~ KalderData: KalderData{<< >> setpagedevice\\n} -> "
            "KalderData{<<\\n>> setpagedevice\\n}\n");
}

// An argument that begins with '/' is a path, never an option (CLI11 would
// take "/name" for one on Windows). B is named by its path as a Unix shell
// gives it, which Wine reads as such; on Windows proper by its path from
// the drive's root, without the drive.
TEST_F(NewAndDiffTest, DiffTakesAPathBeginningWithASlashAsAnArgument) {
  const std::string a = Copy("standard.joboptions");
  std::string b = (kExamples / "press-quality.joboptions").generic_string();
  b.erase(0, b.find('/'));
  ASSERT_TRUE(fs::is_regular_file(b)) << b;
  const ProgramResult result = Run({"diff", a, b});
  EXPECT_EQ(result.exitCode, 1) << result.err;
  EXPECT_NE(result.out.find("~ CompatibilityLevel: 1.4 -> 1.6\n"),
            std::string::npos)
      << result.out;
  const ProgramResult shown = Run({"get", b, "CompatibilityLevel"});
  EXPECT_EQ(shown.exitCode, 0) << shown.err;
  EXPECT_EQ(shown.out, "1.6\n");
}

TEST_F(NewAndDiffTest, DiffReadsOneSideFromStandardInput) {
  const ProgramResult result =
      RunWithInput({"diff", Copy("standard.joboptions"), "-"},
                   Contents(kExamples / "press-quality.joboptions"));
  EXPECT_EQ(result.exitCode, 1) << result.err;
  EXPECT_NE(result.out.find("~ CompatibilityLevel: 1.4 -> 1.6\n"),
            std::string::npos)
      << result.out;
}

}  // namespace
}  // namespace pdfcli_test
