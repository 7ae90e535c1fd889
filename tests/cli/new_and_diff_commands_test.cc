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
  const fs::path settings =
      folder / "config" / "Norvane" / "Norvane PDF" / "Settings";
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
  // Nor a symbolic link, even one that points nowhere.
  fs::create_symlink(folder / "nowhere", folder / "Link.joboptions");
  EXPECT_EQ(Run({"new", "Link", "--folder", folder.string()}).exitCode, 2);
  EXPECT_FALSE(fs::exists(folder / "nowhere"));
}

TEST_F(NewAndDiffTest, NewRefusesBadNamesAndFolders) {
  for (const char* name : {"", "a/b", "/abs", ".", ".."}) {
    const ProgramResult result =
        Run({"new", name, "--folder", folder.string()});
    EXPECT_EQ(result.exitCode, 2) << "'" << name << "'";
    EXPECT_NE(result.err.find("NAME"), std::string::npos) << result.err;
  }
  EXPECT_EQ(Run({"new", "Mine", "--folder", ""}).exitCode, 64);
  const std::string missing = (folder / "missing").string();
  const ProgramResult absent = Run({"new", "Mine", "--folder", missing});
  EXPECT_EQ(absent.exitCode, 2);
  EXPECT_NE(absent.err.find("cannot make '" + missing +
                            "/Mine.joboptions': No such file or directory"),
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
                          {"only_b", ordered_json::object()}}));
}

// Numbers compare by value (1.5 and 1.50000 are equal), nested values whole,
// the page-device part as bytes; A's order first, then B's.
TEST_F(NewAndDiffTest, DiffListsChangedAndOneSidedKeysInOrder) {
  const std::string a = Write(
      "a.joboptions",
      "<< /Threshold 1.5 /Binding /Left /Dict << /A 1 /B [1 2] >> /OnlyA 1 "
      "/Same (x) >> setkalderparams\n<< >> setpagedevice\n");
  const std::string b =
      Write("b.joboptions",
            "<< /OnlyB1 /x /Same (x) /Dict << /B [1 3] /A 1 >> /Binding /Right "
            "/Threshold 1.50000 /OnlyB2 [<FEFF>] >> setkalderparams\n<< >> "
            "setpagedevice\n");
  const ProgramResult result = Run({"diff", a, b});
  EXPECT_EQ(result.exitCode, 1) << result.err;
  EXPECT_EQ(result.out,
            "~ Binding: /Left -> /Right\n"
            "~ Dict: << /A 1 /B [1 2] >> -> << /B [1 3] /A 1 >>\n"
            "- OnlyA: 1\n"
            "+ OnlyB1: /x\n"
            "+ OnlyB2: [<FEFF>]\n");

  const ProgramResult json = Run({"diff", "--json", a, b});
  EXPECT_EQ(json.exitCode, 1);
  EXPECT_EQ(ordered_json::parse(json.out),
            (ordered_json{
                {"changed",
                 {{"Binding", ordered_json::array({"Left", "Right"})},
                  {"Dict", ordered_json::array({{{"A", 1}, {"B", {1, 2}}},
                                                {{"B", {1, 3}}, {"A", 1}}})}}},
                {"only_a", {{"OnlyA", 1}}},
                {"only_b",
                 {{"OnlyB1", "x"},
                  {"OnlyB2",
                   ordered_json::array({{{"type", "JoboptionsUnicodeString"},
                                         {"text", "FEFF"},
                                         {"decoded", ""}}})}}}}));

  const std::string tail = Write(
      "tail.joboptions", Contents(a).substr(0, Contents(a).find("<< >>")) +
                             "<<\n>> setpagedevice\n");
  const ProgramResult tails = Run({"diff", a, tail});
  EXPECT_EQ(tails.exitCode, 1);
  EXPECT_EQ(tails.out,
            "~ KalderData: KalderData{<< >> setpagedevice\\n} -> "
            "KalderData{<<\\n>> setpagedevice\\n}\n");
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
