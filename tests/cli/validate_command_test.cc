// pdfsettings validate: plain and JSON results, unknown keys, another
// schema, and the exit code of a mix of files.
#include <nlohmann/json.hpp>
#include <string>

#include "cli/settings_command_test.h"

namespace pdfcli_test {
namespace {

using ValidateTest = SettingsCommandTest;
using nlohmann::ordered_json;

// The whole output is compared, so standard.joboptions must stay free of unknown keys and reader
// warnings: each would add an indented line without making the file invalid.
TEST_F(ValidateTest, AValidFileExitsWithZero) {
  const std::string file = Copy("standard.joboptions");
  const ProgramResult result = Run({"validate", file});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.out, file + ": valid\n");
  EXPECT_EQ(result.err, "");
}

TEST_F(ValidateTest, AnInvalidFileExitsWithOneAndItsFailures) {
  const std::string file = Copy("invalid-settings.joboptions");
  const ProgramResult result = Run({"validate", file});
  EXPECT_EQ(result.exitCode, 1) << result.err;
  // The heading counts only the four failures. The unknown key stands below them and is not part
  // of the 4. A failure is listed under its key in the file, though its text may name the type
  // instead: ColorImageDepth is reported as an invalid ImageDepth.
  EXPECT_EQ(
      result.out,
      file +
          ": 4 problems\n"
          "  CompatibilityLevel: Invalid CompatibilityLevel: is 1.25, not "
          "one of 1.2, 1.3, 1.4, 1.5, 1.6, 1.7\n"
          "  ColorImageDepth: Invalid ImageDepth: is 3, not one of -1, 1, "
          "2, 4, 8, 16\n"
          "  ColorImageResolution: is 5000, above the maximum 2400\n"
          "  Binding: is /Top, not one of /Left, /Right\n"
          "  unknown keys (not checked): ColourImageResolution (did you "
          "mean ColorImageResolution?)\n");
}

// 22 unknown keys, the first misspelling a known one: text output names
// 20 (with "did you mean") and counts the rest; --json names them all.
TEST_F(ValidateTest, TextOutputNamesTwentyUnknownKeysAndCountsTheRest) {
  std::string text = "<<\n  /Bindng /Left\n";
  // i runs from 1 to 21 and adds Unknown101 to Unknown121, which with Bindng makes 22 keys. The
  // names are already in alphabetical order, so the expected text holds whether keys are listed
  // sorted or as they stand in the file.
  for (int i = 1; i < 22; ++i) {
    text += "  /Unknown" + std::to_string(100 + i) + " 1\n";
  }
  const std::string file =
      Write("unknown.joboptions", text + ">> setkalderparams\n");
  const ProgramResult result = Run({"validate", file});
  // Unknown keys alone leave a file valid: they are named but do not raise the exit code.
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_NE(result.out.find("unknown keys (not checked): Bindng (did you mean "
                            "Binding?), Unknown101, "),
            std::string::npos)
      << result.out;
  // Bindng and Unknown101 to Unknown119 are the 20 names shown; Unknown120 and Unknown121 are the
  // 2 left over.
  EXPECT_NE(result.out.find(", Unknown119, \u2026 and 2 more (see --json)\n"),
            std::string::npos)
      << result.out;
  const ProgramResult json = Run({"validate", "--json", file});
  EXPECT_EQ(nlohmann::ordered_json::parse(json.out)[0]["unknown_keys"].size(),
            22u)
      << json.out;
}

// Beyond the double's range a number is no finite number, whatever the
// range its key allows; the reader's infinity is named where it stands.
TEST_F(ValidateTest, ANumberBeyondTheDoublesRangeIsInvalid) {
  const std::string file =
      Write("huge.joboptions",
            "<<\r\n  /ColorImageResolution 1.0e999\r\n  /EndPage -1.0e999\r\n"
            ">> setkalderparams\r\n<<\r\n>> setpagedevice\r\n");
  const ProgramResult result = Run({"validate", file});
  EXPECT_EQ(result.exitCode, 1) << result.err;
  // Each number shows up twice, as a failure of its key and as a warning of the reader, but the
  // heading counts only the 2 failures. Failures come first, then warnings.
  EXPECT_EQ(result.out, file +
                            ": 2 problems\n"
                            "  ColorImageResolution: is inf, not a finite "
                            "number\n"
                            "  EndPage: is -inf, not a finite number\n"
                            "  warning: line 2, column 25: the reader reads "
                            "the number '1.0e999' as inf: it is too large for "
                            "a number, and a settings file with it cannot be "
                            "written\n"
                            "  warning: line 3, column 12: the reader reads "
                            "the number '-1.0e999' as -inf: it is too large "
                            "for a number, and a settings file with it cannot "
                            "be written\n");
}

TEST_F(ValidateTest, JsonGivesOneObjectPerFile) {
  const std::string valid = Copy("office-print.joboptions");
  const std::string invalid = Copy("invalid-settings.joboptions");
  const std::string missing = (folder / "missing.joboptions").string();
  const ProgramResult result =
      Run({"validate", "--json", valid, invalid, missing});
  // The run has one file of each outcome, and the unreadable one sets the code. Standard output
  // must still be one complete JSON array, with the results in the order of the arguments.
  EXPECT_EQ(result.exitCode, 2);
  const ordered_json results = ordered_json::parse(result.out);
  // This must be an ASSERT: results is const, and nlohmann's operator[] has undefined behaviour
  // for an index that a const array does not have.
  ASSERT_EQ(results.size(), 3u);
  // A valid file still carries failures and warnings as empty arrays, and its unknown keys do not
  // change valid. ordered_json keeps its members in a sequence, so this comparison also fixes
  // their order.
  EXPECT_EQ(results[0],
            (ordered_json{{"file", valid},
                          {"valid", true},
                          {"failures", ordered_json::array()},
                          {"unknown_keys", {"NeverEmbed", "SyntheticBoldness"}},
                          {"warnings", ordered_json::array()}}));
  EXPECT_EQ(results[1]["valid"], false);
  ASSERT_EQ(results[1]["failures"].size(), 4u);
  // Message is what the text output prints after the key; here it is ErrorMsg followed by the
  // value and the allowed ones. Key and FileKey are equal for a top-level key, but can differ in
  // an array index.
  EXPECT_EQ(results[1]["failures"][0],
            (ordered_json{{"Key", "CompatibilityLevel"},
                          {"ErrorMsg", "Invalid CompatibilityLevel"},
                          {"FileKey", "CompatibilityLevel"},
                          {"Message",
                           "Invalid CompatibilityLevel: is 1.25, not one of "
                           "1.2, 1.3, 1.4, 1.5, 1.6, 1.7"}}));
  EXPECT_EQ(results[1]["unknown_keys"],
            ordered_json::array({"ColourImageResolution"}));
  EXPECT_EQ(results[2]["file"], missing);
  EXPECT_EQ(results[2]["valid"], false);
  // A file that could not be read has an error member in place of failures, so a consumer has to
  // check which of the two is there. The path also goes to standard error, even with --json.
  EXPECT_FALSE(results[2].contains("failures"));
  EXPECT_NE(results[2]["error"].get<std::string>().find(kNoSuchFile),
            std::string::npos);
  EXPECT_NE(result.err.find(missing), std::string::npos);
}

// 2 (could not read or validate) wins over 1 (invalid), which wins over 0.
TEST_F(ValidateTest, TheWorstFileDecidesTheExitCode) {
  const std::string valid = Copy("standard.joboptions");
  const std::string invalid = Copy("invalid-settings.joboptions");
  const std::string missing = (folder / "missing.joboptions").string();
  // The same outcomes are tried in different orders. If the last file decided, {invalid, valid}
  // would give 0; if the first did, {valid, invalid} would give 0 and {invalid, missing} 1.
  const struct {
    std::vector<std::string> files;
    int exitCode;
  } cases[] = {
      {{valid, Copy("press-quality.joboptions")}, 0},
      {{valid, invalid}, 1},
      {{invalid, valid}, 1},
      {{missing, invalid, valid}, 2},
      {{invalid, missing}, 2},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = {"validate"};
    args.insert(args.end(), c.files.begin(), c.files.end());
    const ProgramResult result = Run(args);
    EXPECT_EQ(result.exitCode, c.exitCode) << Shown(args) << result.err;
    // Every readable file gets its line, whatever came before.
    if (c.files.back() == valid) {
      // Only {invalid, valid} and {missing, invalid, valid} end with the valid file, so its line
      // shows that neither an invalid nor an unreadable file stops the run.
      EXPECT_NE(result.out.find(valid + ": valid\n"), std::string::npos);
    }
  }
}

// A schema of three types: ColorImageResolution at most 100, Binding Left or
// Right; every other key is unknown to it.
constexpr const char* kSmallSchema =
    "<Resolution <category int min 9 max 100> "
    "Side <category string oneof [Left Right]> "
    "PDFSettings <category dict optional <ColorImageResolution Resolution "
    "Binding Side>>>";

TEST_F(ValidateTest, AnotherSchemaFromAFileOrStandardInput) {
  const std::string schema = Write("small.schema", kSmallSchema);
  const std::string file = Copy("office-print.joboptions");
  const ProgramResult result =
      Run({"validate", "--json", "--schema", schema, file});
  EXPECT_EQ(result.exitCode, 1) << result.err;
  const ordered_json results = ordered_json::parse(result.out);
  // The file's 300 breaks only this schema's maximum of 100. A range failure has no separate
  // headline, so ErrorMsg and Message are the same text.
  EXPECT_EQ(
      results[0]["failures"],
      ordered_json::array({{{"Key", "ColorImageResolution"},
                            {"ErrorMsg", "is 300, above the maximum 100"},
                            {"FileKey", "ColorImageResolution"},
                            {"Message", "is 300, above the maximum 100"}}}));
  EXPECT_EQ(results[0]["unknown_keys"][0], "Description");
  // The count is taken from what show prints for the same file, so another unknown key in
  // office-print.joboptions raises both sides by one. The 3 covers the entries not reported as
  // unknown, ColorImageResolution among them.
  EXPECT_EQ(results[0]["unknown_keys"].size(),
            ordered_json::parse(Run({"show", "--json", file}).out).size() - 3);

  // Here "-" stands for the schema only; the settings file is still read from its path.
  const ProgramResult piped =
      RunWithInput({"validate", "--schema", "-", file}, kSmallSchema);
  EXPECT_EQ(piped.exitCode, 1) << piped.err;
  EXPECT_NE(piped.out.find("ColorImageResolution: is 300"), std::string::npos);
}

TEST_F(ValidateTest, ASchemaThatCannotBeUsedExitsWithTwo) {
  const std::string file = Copy("standard.joboptions");
  // The first two cases use the same missing path to check two parts of one message: its start,
  // and the system's reason with the advice after it. The others fail at successive stages:
  // "words" reads but is no dictionary, "<<" does not read at all, and the last is a dictionary of
  // types without PDFSettings.
  const struct {
    std::string schema;
    std::string message;
  } cases[] = {
      {(folder / "missing.schema").string(),
       "cannot read the schema file '" + (folder / "missing.schema").string() +
           "': "},
      {(folder / "missing.schema").string(), kNoSuchFile + ".\nCheck the path"},
      {Write("word.schema", "words"), "is no dictionary of types"},
      {Write("broken.schema", "<<"), "cannot be read: "},
      {Write("other.schema", "<A <category int>>"),
       "has no dictionary type PDFSettings"},
  };
  for (const auto& c : cases) {
    const ProgramResult result = Run({"validate", "--schema", c.schema, file});
    EXPECT_EQ(result.exitCode, 2) << c.schema;
    EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
    EXPECT_EQ(result.out, "");
  }
  // In text mode a schema error leaves standard output empty; with --json there is still one
  // object per file, each with the error. The file is passed twice so that the second object can
  // be checked too.
  for (const std::string& schema :
       {Write("w.schema", "words"), (folder / "missing.schema").string()}) {
    const ProgramResult json =
        Run({"validate", "--json", "--schema", schema, file, file});
    EXPECT_EQ(json.exitCode, 2);
    const ordered_json results = ordered_json::parse(json.out);
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[1]["valid"], false);
    EXPECT_NE(results[1]["error"].get<std::string>().find(schema),
              std::string::npos);
  }
  // Standard input can be read only once.
  EXPECT_EQ(Run({"validate", "--schema", "-", "-"}).exitCode, 64);
}

}  // namespace
}  // namespace pdfcli_test

namespace pdfcli_test {
namespace {

// Kinds in joboptions words, and an OtherNamespaces index counted in the
// file: the component filters out the entry of an application it does not
// know before validating, so its key says [0] where the file has [1].
TEST_F(ValidateTest, FailuresSayWhatTheValueIsAndWhatIsAllowed) {
  const std::string file = Write(
      "kinds.joboptions",
      "<< /Binding (Left) /Optimize 1 /AutoRotatePages /Al /ColorImageDict "
      "<< /QFactr 1 /QFactor 0.5 /HSamples [1 1 1 1] /VSamples [1 1 1 1] >> "
      "/OtherNamespaces [ << /Namespace [(Norvane) (Unknown) (1.0)] >> << "
      "/Namespace [(Norvane) (Webbrel) (8.0)] /HonorBaseURL 1 >> ] >> "
      "setkalderparams\n");
  const ProgramResult result = Run({"validate", file});
  EXPECT_EQ(result.exitCode, 1);
  // A misspelt key inside ColorImageDict is a failure, unlike one at the top level, which is only
  // listed as unknown. QFactor is also present, so the extra key QFactr is the dictionary's only
  // problem.
  EXPECT_EQ(result.out,
            file +
                ": 5 problems\n"
                "  Binding: is the string (Left), not a name; write /Left\n"
                "  Optimize: is 1, not true or false\n"
                "  AutoRotatePages: is /Al, not one of /None, /All, "
                "/PageByPage; did you mean /All?\n"
                "  ColorImageDict/QFactr: is not allowed here; did you "
                "mean QFactor?\n"
                "  OtherNamespaces[1]: fits none of TessalineDict, "
                "VNandPMCommonDict, WebbrelDict, PagemoorDict (as "
                "WebbrelDict: HonorBaseURL is a number, not a string)\n");
  const ordered_json failures =
      ordered_json::parse(Run({"validate", "--json", file}).out)[0]["failures"];
  ASSERT_EQ(failures.size(), 5u);
  // ErrorMsg keeps the component's own type names, in which a joboptions string is a bindata and a
  // name is a string. The text output above says the same in the file's terms.
  EXPECT_EQ(failures[0]["ErrorMsg"], "is a bindata, not a string");
  EXPECT_EQ(failures[4]["Key"], "OtherNamespaces[0]");
  EXPECT_EQ(failures[4]["FileKey"], "OtherNamespaces[1]");
}

// Failures of one array are mapped back to the file's indexes in turn,
// entries of unknown applications between them.
TEST_F(ValidateTest, EveryFailureOfAnArrayCountsInTheFile) {
  const std::string unknown = "<< /Namespace [(Norvane) (Unknown) (1.0)] >>";
  // The file's indexes are 0: 1, 1 and 2: unknown, 3: 2, 4: unknown, 5: 3. The bare numbers are no
  // dictionaries, so they fail, while the three unknown entries are filtered out without a
  // failure.
  const std::string file =
      Write("places.joboptions", "<< /OtherNamespaces [ 1 " + unknown + " " +
                                     unknown + " 2 " + unknown +
                                     " 3 ] >> setkalderparams\n");
  const ordered_json failures =
      ordered_json::parse(Run({"validate", "--json", file}).out)[0]["failures"];
  ASSERT_EQ(failures.size(), 3u) << failures.dump();
  // The component sees the numbers at 0, 1 and 2. Adding back the dropped entries before each,
  // none, two and three, gives 0, 3 and 5.
  const char* const inFile[] = {"OtherNamespaces[0]", "OtherNamespaces[3]",
                                "OtherNamespaces[5]"};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(failures[i]["Key"], "OtherNamespaces[" + std::to_string(i) + "]");
    EXPECT_EQ(failures[i]["FileKey"], inFile[i]);
  }
}

}  // namespace
}  // namespace pdfcli_test
