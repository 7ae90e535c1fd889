// What the component's reader passes over without a word, as the program
// tells it: validate and show warn with line and column, set refuses to
// lose it without --force, unreadable text is located, and a file without
// settings is valid with a warning.
#include <nlohmann/json.hpp>
#include <string>

#include "cli/settings_command_test.h"

namespace pdfcli_test {
namespace {

using ReaderWarningsTest = SettingsCommandTest;
using nlohmann::ordered_json;

// /ColorImageResolution (300 never closes: the reader drops it, and reads
// Binding and the rest as if it were not there.
const char* const kDropping =
    "<<\r\n"
    "  /ColorImageResolution (300\r\n"
    "  /Binding /Left\r\n"
    "  /Optimize true junk /Optimize false\r\n"
    ">> setkalderparams\r\n";

TEST_F(ReaderWarningsTest, ValidateAndShowNameEachDroppedEntryByLine) {
  const std::string file = Write("dropping.joboptions", kDropping);
  const ProgramResult result = Run({"validate", file});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.out,
            file +
                ": valid\n"
                "  warning: line 2, column 3: the reader drops the entry "
                "/ColorImageResolution: a string that is never closed: no ) "
                "follows its ( (at line 2, column 25)\n"
                "  warning: line 4, column 18: the reader passes over "
                "'junk': it is neither a key nor a value\n"
                "  warning: line 4, column 23: the key /Optimize is given "
                "again (first at line 4, column 3); the reader keeps this "
                "later value only\n");
  const ProgramResult json = Run({"validate", "--json", file});
  const ordered_json warnings = ordered_json::parse(json.out)[0]["warnings"];
  // ASSERT rather than EXPECT: the lines below index the const array, and an index past its end is
  // undefined behaviour.
  ASSERT_EQ(warnings.size(), 3u) << json.out;
  EXPECT_EQ(warnings[0]["line"], 2);
  EXPECT_EQ(warnings[0]["column"], 3);

  const ProgramResult show = Run({"show", file});
  EXPECT_EQ(show.exitCode, 0);
  EXPECT_NE(show.err.find("pdfsettings: warning: '" + file +
                          "': line 2, column 3: the reader drops the entry "
                          "/ColorImageResolution"),
            std::string::npos)
      << show.err;
  // The same from standard input, read once for both.
  const ProgramResult piped = RunWithInput({"show", "-"}, kDropping);
  // Equal output means that show keeps the source's name out of standard output; it belongs in the
  // warnings on standard error.
  EXPECT_EQ(piped.out, show.out);
  EXPECT_NE(piped.err.find("standard input: line 2, column 3"),
            std::string::npos)
      << piped.err;
}

TEST_F(ReaderWarningsTest, SetRefusesToLoseDroppedEntriesUnlessForced) {
  const std::string file = Write("dropping.joboptions", kDropping);
  const ProgramResult refused = Run({"set", file, "Binding=/Right"});
  EXPECT_EQ(refused.exitCode, 2);
  EXPECT_NE(refused.err.find("line 2, column 3: the reader drops the entry "
                             "/ColorImageResolution"),
            std::string::npos)
      << refused.err;
  EXPECT_NE(refused.err.find("--force"), std::string::npos);
  // The refusal must come before any write: the file keeps its bytes, and below no output file may
  // appear.
  EXPECT_EQ(Contents(file), kDropping);
  // --output would lose them as well.
  EXPECT_EQ(Run({"set", file, "Binding=/Right", "--output",
                 (folder / "out.joboptions").string()})
                .exitCode,
            2);
  EXPECT_FALSE(fs::exists(folder / "out.joboptions"));

  // With --force the change is made and the loss accepted: get then prints the new Binding and
  // exits 1 for the key whose entry was dropped.
  const ProgramResult forced = Run({"set", file, "Binding=/Right", "--force"});
  EXPECT_EQ(forced.exitCode, 0) << forced.err;
  EXPECT_EQ(Run({"get", file, "Binding"}).out, "/Right\n");
  EXPECT_EQ(Run({"get", file, "ColorImageResolution"}).exitCode, 1);
  // A hex string holding other bytes is named, but loses nothing.
  const std::string hex = Write(
      "hex.joboptions", "<< /PDFXRegistryName <zz> >> setkalderparams\r\n");
  // The column is that of the offending character, not of the string: the opening < is at 22 and
  // the first z at 23.
  EXPECT_NE(Run({"validate", hex})
                .out.find("line 1, column 23: the hex string holds 'z'"),
            std::string::npos);
  EXPECT_EQ(Run({"set", hex, "Binding=/Right"}).exitCode, 0);
}

// 25 strings that never close, each dropped and its bytes read again as
// entries: text output names the first 20 and counts the rest, --json all.
TEST_F(ReaderWarningsTest, TextOutputShowsTwentyWarningsAFileAndCountsTheRest) {
  std::string text = "<<\n";
  for (int i = 0; i < 25; ++i) {
    text += "  /K" + std::to_string(i) + " (never closed\n";
  }
  text += "  /End 1\n>> setkalderparams\n";
  const std::string file = Write("many.joboptions", text);
  const ProgramResult result = Run({"validate", file});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_NE(result.out.find("  warning: line 21, column 3: the reader drops "
                            "the entry /K19:"),
            std::string::npos)
      << result.out;
  EXPECT_EQ(result.out.find("/K20:"), std::string::npos) << result.out;
  EXPECT_TRUE(
      result.out.ends_with("  warning: \u2026 and 5 more (see --json)\n"))
      << result.out;
  const ProgramResult json = Run({"validate", "--json", file});
  const ordered_json warnings = ordered_json::parse(json.out)[0]["warnings"];
  ASSERT_EQ(warnings.size(), 25u) << json.out;
  EXPECT_EQ(warnings[24]["line"], 26);
  const ProgramResult show = Run({"show", file});
  EXPECT_EQ(show.exitCode, 0) << show.err;
  EXPECT_NE(show.err.find("line 21, column 3"), std::string::npos);
  EXPECT_EQ(show.err.find("/K20:"), std::string::npos);
  EXPECT_TRUE(
      show.err.ends_with("'" + file + "': \u2026 and 5 more (see --json)\n"))
      << show.err;
}

// Here validate exits 2 and writes the place and cause to standard error, unlike its warnings,
// which go to standard output with exit code 0.
TEST_F(ReaderWarningsTest, UnreadableTextIsLocatedAndItsCauseNamed) {
  struct Case {
    std::string text;
    std::string says;
  };
  // The column is where the cause begins: the ( in the first text follows two blanks, the 12
  // characters of /Description and one more blank, so it is at 16. The UTF-16 text holds NUL
  // bytes, so its length of 12 is given; without it the string would end at the first NUL.
  const Case cases[] = {
      {"<<\n  /Binding /Left\n  /Description (My preset\n>> "
       "setkalderparams\n",
       "line 3, column 16: a string that is never closed"},
      {"\xEF\xBB\xBF<< /Binding /Left >> setkalderparams\n",
       "line 1, column 1: the text begins with a UTF-8 byte-order mark"},
      {std::string("\xFF\xFE<\0<\0 \0>\0>\0", 12),
       "line 1, column 1: the text is UTF-16"},
      {"<< /Binding {Left} >> setkalderparams\n",
       "line 1, column 13: a value for the key /Binding was expected, not "
       "'{'"},
  };
  for (const Case& c : cases) {
    const std::string file = Write("unreadable.joboptions", c.text);
    const ProgramResult result = Run({"validate", file});
    EXPECT_EQ(result.exitCode, 2) << c.text;
    EXPECT_NE(result.err.find(c.says), std::string::npos) << result.err;
    // Not a problem of the path: no hint about it.
    EXPECT_EQ(result.err.find("Check the path"), std::string::npos);
  }
}

TEST_F(ReaderWarningsTest, AFileWithoutSettingsIsValidWithAWarning) {
  for (const std::string text : {"", "  \r\n", "% a comment only\r\n"}) {
    const std::string file = Write("empty.joboptions", text);
    const ProgramResult result = Run({"validate", file});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    // No line or column here, since there is no entry to point at; the JSON form below likewise
    // has an object with message alone.
    EXPECT_EQ(result.out, file + ": valid\n  warning: holds no settings\n");
    const ProgramResult json = Run({"validate", "--json", file});
    EXPECT_EQ(ordered_json::parse(json.out)[0]["warnings"],
              ordered_json::array({{{"message", "holds no settings"}}}));
  }
  // Big-endian UTF-16 without a byte-order mark. It starts with a NUL, so the length of 10 must be
  // given or the string would be empty. Unlike the text with the mark above, it is reported on
  // standard output.
  const std::string utf16 =
      Write("utf16.joboptions", std::string("\0<\0<\0 \0>\0>", 10));
  EXPECT_NE(Run({"validate", utf16})
                .out.find("holds no settings: it looks "
                          "like UTF-16 text"),
            std::string::npos);
}

}  // namespace
}  // namespace pdfcli_test

namespace pdfcli_test {
namespace {

// A settings key /KalderData is the name under which the component keeps
// the page-device part: validate, show and show --json warn where it
// stands, set does not lose it unasked, and show names it when the value
// cannot stand there.
TEST_F(ReaderWarningsTest, ASettingsKeyKalderDataIsNamed) {
  const std::string warning =
      "line 2, column 3: the key /KalderData is the name under which the "
      "component keeps the text after setkalderparams";
  const std::string replaced =
      Write("replaced.joboptions",
            "<<\n  /KalderData 5\n  /Binding /Left\n>> setkalderparams\n<<\n>> "
            "setpagedevice\n");
  const ProgramResult validated = Run({"validate", replaced});
  EXPECT_EQ(validated.exitCode, 0) << validated.err;
  EXPECT_NE(validated.out.find("  warning: " + warning), std::string::npos)
      << validated.out;
  for (const char* json : {"", "--json"}) {
    std::vector<std::string> args = {"show", replaced};
    if (*json) args.push_back(json);
    const ProgramResult shown = Run(args);
    EXPECT_EQ(shown.exitCode, 0) << json << shown.err;
    EXPECT_NE(shown.err.find(warning), std::string::npos) << json << shown.err;
  }
  EXPECT_EQ(Run({"set", replaced, "Binding=/Right"}).exitCode, 2);

  const std::string taken =
      Write("taken.joboptions",
            "<<\n  /KalderData 5\n  /Binding /Left\n>> setkalderparams\n");
  const ProgramResult shown = Run({"show", taken});
  EXPECT_EQ(shown.exitCode, 2);
  EXPECT_EQ(shown.out, "");
  EXPECT_NE(shown.err.find("cannot show '" + taken +
                           "' as joboptions text: the key /KalderData is"),
            std::string::npos)
      << shown.err;
  EXPECT_EQ(shown.err.find("downcast"), std::string::npos) << shown.err;
}

// Numbers that the reader takes otherwise than they read are warned about
// where they stand, with what they became; a rewrite writes them as taken,
// so set still rewrites the file.
TEST_F(ReaderWarningsTest, NumbersTheReaderChangesAreNamed) {
  const std::string file =
      Write("numbers.joboptions",
            "<<\n  /ColorImageResolution 0300\n  /Custom 2147483648\n"
            "  /Other 1.0e999\n>> setkalderparams\n");
  const ProgramResult result = Run({"validate", "--json", file});
  const ordered_json warnings = ordered_json::parse(result.out)[0]["warnings"];
  ASSERT_EQ(warnings.size(), 3u) << result.out;
  EXPECT_EQ(warnings[0], (ordered_json{{"line", 2},
                                       {"column", 25},
                                       {"message",
                                        "the reader reads the number '0300' "
                                        "as 192: a leading 0 makes it an "
                                        "octal number; leave the 0 out for a "
                                        "decimal one"}}));
  EXPECT_EQ(warnings[1]["line"], 3);
  EXPECT_NE(warnings[1]["message"].get<std::string>().find(
                "'2147483648' as 2147483647"),
            std::string::npos);
  EXPECT_NE(warnings[2]["message"].get<std::string>().find("as inf"),
            std::string::npos);
  const ProgramResult shown = Run({"show", "--json", file});
  EXPECT_NE(shown.err.find("line 2, column 25: the reader reads the number "
                           "'0300' as 192"),
            std::string::npos)
      << shown.err;
}

}  // namespace
}  // namespace pdfcli_test
