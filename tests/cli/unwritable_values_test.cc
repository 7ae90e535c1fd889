// Settings holding a number that is not finite: the reader makes one of a
// number too large for a double, and the JSON form has one, but the
// writer writes none. Every command that would write such settings exits
// with 2 and names the key and the value; nothing is written.
#include <string>
#include <vector>

#include "cli/settings_command_test.h"

namespace pdfcli_test {
namespace {

using UnwritableValuesTest = SettingsCommandTest;

const std::string kInfinite =
    "<<\n/Binding /Left\n/Custom << /Steps [1 1.0e999] >>\n"
    ">> setkalderparams\n";
const std::string kInfiniteKey = "Custom/Steps[1]";

void ExpectNamed(const ProgramResult& result, const std::string& what) {
  EXPECT_EQ(result.exitCode, 2) << what << result.out << result.err;
  EXPECT_NE(result.err.find(kInfiniteKey + " is inf, a number that is not "
                                           "finite"),
            std::string::npos)
      << what << result.err;
  EXPECT_EQ(result.err.find("unknow type"), std::string::npos)
      << what << result.err;
  EXPECT_EQ(result.err.find(".pdfsettings-"), std::string::npos)
      << what << result.err;
}

TEST_F(UnwritableValuesTest, ShowNamesTheValueAndPrintsNothing) {
  const std::string file = Write("infinite.joboptions", kInfinite);
  const ProgramResult shown = Run({"show", file});
  ExpectNamed(shown, "show");
  EXPECT_EQ(shown.out, "");
  // The same value with entries after it, in its dictionary and above.
  const ProgramResult first =
      Run({"show", Write("infinite-first.joboptions",
                         "<<\n/Custom << /Steps [1 1.0e999] /After 2 >>\n"
                         "/Binding /Left\n>> setkalderparams\n")});
  ExpectNamed(first, "show, entries after the value");
  EXPECT_EQ(first.out, "");
  // The JSON form holds it.
  const ProgramResult json = Run({"show", "--json", file});
  EXPECT_EQ(json.exitCode, 0) << json.err;
  EXPECT_NE(json.out.find("\"Infinity\""), std::string::npos) << json.out;
  // A top-level number too, one that the writer writes in a form of its
  // own (and that validate reports).
  const ProgramResult level = Run(
      {"show", Write("level.joboptions",
                     "<< /CompatibilityLevel -1.0e999 >> setkalderparams\n")});
  EXPECT_EQ(level.exitCode, 2);
  EXPECT_NE(level.err.find("CompatibilityLevel is -inf"), std::string::npos)
      << level.err;
}

TEST_F(UnwritableValuesTest, WritingCommandsNameTheValueAndWriteNothing) {
  const std::string file = Write("infinite.joboptions", kInfinite);
  const std::string json = Run({"show", "--json", file}).out;
  const std::string before = Contents(file);

  ExpectNamed(Run({"set", file, "Binding=/Right"}), "set");
  EXPECT_EQ(Contents(file), before);
  ExpectNamed(Run({"set", file, "Binding=/Right", "--output",
                   (folder / "set-out.joboptions").string()}),
              "set --output");
  EXPECT_FALSE(fs::exists(folder / "set-out.joboptions"));

  const ProgramResult made =
      Run({"new", "made", "--folder", folder.string(), "--from", file});
  ExpectNamed(made, "new --from");
  EXPECT_NE(made.err.find("made.joboptions"), std::string::npos) << made.err;
  EXPECT_FALSE(fs::exists(folder / "made.joboptions"));

  const ProgramResult imported = RunWithInput(
      {"import", "--allow-unknown", "-", "imported.joboptions"}, json);
  ExpectNamed(imported, "import");
  EXPECT_NE(imported.err.find("imported.joboptions"), std::string::npos)
      << imported.err;
  EXPECT_FALSE(fs::exists(folder / "imported.joboptions"));
  for (const auto& entry : fs::directory_iterator(folder)) {
    EXPECT_EQ(entry.path().filename().string().rfind(".pdfsettings-new-", 0),
              std::string::npos)
        << entry.path();
  }
}

}  // namespace
}  // namespace pdfcli_test
