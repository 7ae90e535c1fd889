// pdfsettings show and get, and how the reading commands report a settings
// file they cannot read.
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "cli/settings_command_test.h"

namespace pdfcli_test {
namespace {

using ShowAndGetTest = SettingsCommandTest;
using nlohmann::ordered_json;

// The examples standard and press-quality hold the writer's own bytes, so
// show gives them back unchanged; a file written by hand comes out in the
// writer's layout, which is then a fixed point.
TEST_F(ShowAndGetTest, ShowPrintsExactlyTheWritersBytes) {
  for (const char* name : {"standard.joboptions", "press-quality.joboptions",
                           "small-screen.joboptions"}) {
    // The copy in the scratch folder is shown, but the result is compared with the example itself.
    const ProgramResult result = Run({"show", Copy(name)});
    EXPECT_EQ(result.exitCode, 0) << name << result.err;
    EXPECT_EQ(result.out, Contents(kExamples / name)) << name;
  }
  const ProgramResult office = Run({"show", Copy("office-print.joboptions")});
  ASSERT_EQ(office.exitCode, 0) << office.err;
  EXPECT_NE(office.out, Contents(kExamples / "office-print.joboptions"));
  // A comment in the source text is not part of the settings, so it is lost on the way through.
  EXPECT_EQ(office.out.find("% Settings"), std::string::npos);
  // The writer's layout is visible here: two spaces of indent, five decimals and a carriage return
  // before the newline.
  EXPECT_NE(office.out.find("  /ColorImageDownsampleThreshold 1.50000\r\n"),
            std::string::npos)
      << office.out;
  // Feeds the output back in; a second pass must change nothing.
  const ProgramResult again =
      Run({"show", Write("shown.joboptions", office.out)});
  EXPECT_EQ(again.out, office.out);

  const ProgramResult piped =
      RunWithInput({"show", "-"}, Contents(kExamples / "standard.joboptions"));
  EXPECT_EQ(piped.exitCode, 0) << piped.err;
  EXPECT_EQ(piped.out, Contents(kExamples / "standard.joboptions"));
}

// A text of many of the output's blocks (the host passes them on while the
// component writes) comes out whole and in order, and is a fixed point;
// standard output that cannot take it is an error, not a success.
TEST_F(ShowAndGetTest, ShowOfALargeTextPrintsItWhole) {
  // Each item takes 12 bytes, as in "(item00000) ", so the list is about 360000 bytes, well over
  // the 262144 required below.
  constexpr int kItems = 30000;
  std::string list = "<<\r\n  /Big [";
  char item[32];
  for (int i = 0; i < kItems; ++i) {
    std::snprintf(item, sizeof item, "(item%05d) ", i);
    list += item;
  }
  list += "]\r\n  /After 1\r\n>> setkalderparams\r\n";
  const ProgramResult first = Run({"show", Write("large.joboptions", list)});
  ASSERT_EQ(first.exitCode, 0) << first.err;
  // Guards the test itself: a short output would not exercise the passing on of many blocks.
  ASSERT_GT(first.out.size(), std::size_t{4} << 16);
  std::size_t at = 0;
  for (int i = 0; i < kItems; ++i) {
    std::snprintf(item, sizeof item, "(item%05d)", i);
    // The search goes on from the previous hit, so an item that is missing or comes too early is
    // not found and the test stops there.
    at = first.out.find(item, at);
    ASSERT_NE(at, std::string::npos) << item;
  }
  EXPECT_NE(first.out.find("/After 1\r\n", at), std::string::npos);
  const ProgramResult again =
      Run({"show", Write("shown-large.joboptions", first.out)});
  EXPECT_EQ(again.out, first.out);

#if !defined(_WIN32)
  ProgramSetting full = Setting();
  // Every write to this device fails as if the disk were full, which makes standard output refuse
  // the text.
  full.outputFile = "/dev/full";
  // Calls Pdfsettings directly because Run uses the plain setting and could not redirect the
  // output.
  const ProgramResult refused =
      Pdfsettings({"show", (folder / "large.joboptions").string()}, full);
  EXPECT_EQ(refused.exitCode, 2);
  EXPECT_NE(refused.err.find("standard output"), std::string::npos)
      << refused.err;
#endif
}

TEST_F(ShowAndGetTest, ShowJsonKeepsKindsAndOrder) {
  const ProgramResult result =
      Run({"show", "--json", Copy("office-print.joboptions")});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  // Checked before parsing, since parse throws on bad JSON and the output would then not be shown.
  ASSERT_TRUE(ordered_json::accept(result.out)) << result.out;
  // ordered_json keeps the members in the order of the text; the plain json type sorts them by
  // key, and the checks of order below would mean nothing.
  const ordered_json settings = ordered_json::parse(result.out);
  ASSERT_TRUE(settings.is_object());
  std::vector<std::string> keys;
  for (const auto& [key, value] : settings.items()) keys.push_back(key);
  // Must stop the test on failure, because the lines below index into keys.
  ASSERT_GE(keys.size(), 4u);
  EXPECT_EQ(keys[0], "Description");
  EXPECT_EQ(keys[1], "CompatibilityLevel");
  EXPECT_EQ(keys.back(), "KalderData");

  // A string becomes an object with a type so that it cannot be confused with a name, which is a
  // plain JSON string, as Binding shows below.
  EXPECT_EQ(
      settings["Description"],
      (ordered_json{{"ENU",
                     {{"type", "JoboptionsString"},
                      {"text", "Office documents for desktop printers"}}}}));
  EXPECT_EQ(settings["CompatibilityLevel"], 1.4);
  EXPECT_EQ(settings["ColorImageResolution"], 300);
  EXPECT_EQ(settings["Binding"], "Left");
  // A boolean comes out as the string "true", not as the JSON literal.
  EXPECT_EQ(settings["Optimize"], "true");
  EXPECT_EQ(settings["ColorImageDict"]["HSamples"], (ordered_json{2, 1, 1, 2}));
  EXPECT_EQ(settings["KalderData"]["type"], "KalderData");
  EXPECT_NE(
      settings["KalderData"]["text"].get<std::string>().find("setpagedevice"),
      std::string::npos);
}

// Bytes that are not UTF-8 still give valid JSON that keeps them: hex for
// bindata, #XX in names.
TEST_F(ShowAndGetTest, ShowJsonOfBytesThatAreNotUtf8) {
  // A hex escape in C++ takes in every hex digit that follows, so it matters that a parenthesis
  // and a space come after these two.
  const std::string file =
      Write("bytes.joboptions",
            "<< /Note (caf\xE9) /Name /Bad\xFF >> setkalderparams\n");
  const ProgramResult result = Run({"show", "--json", file});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  const ordered_json settings = ordered_json::parse(result.out);
  // The whole string changes to hex, not just the odd byte: c, a, f and E9 give 636166E9. The name
  // below keeps its readable letters and escapes the one byte.
  EXPECT_EQ(settings["Note"],
            (ordered_json{{"type", "JoboptionsString"}, {"hex", "636166E9"}}));
  EXPECT_EQ(settings["Name"], "Bad#FF");
}

// Values keep their joboptions spelling, with the slash of a name and the parentheses of a string,
// and a dictionary is folded onto one line.
TEST_F(ShowAndGetTest, GetPrintsOneValueOnOneLine) {
  const std::string file = Copy("standard.joboptions");
  const struct {
    const char* key;
    const char* line;
  } cases[] = {
      {"ColorImageResolution", "150\n"},
      {"CompatibilityLevel", "1.4\n"},
      {"Binding", "/Left\n"},
      {"Optimize", "true\n"},
      {"PDFXRegistryName", "(http://www.color.org)\n"},
      {"ColorImageDict/QFactor", "0.76\n"},
      {"ColorImageDict/HSamples[0]", "2\n"},
      {"ColorImageDict",
       "<< /QFactor 0.76 /HSamples [2 1 1 2] /VSamples [2 1 1 2] >>\n"},
      {"OtherNamespaces[2]/FlattenerPreset/PresetSelector",
       "/MediumResolution\n"},
  };
  for (const auto& c : cases) {
    const ProgramResult result = Run({"get", file, c.key});
    EXPECT_EQ(result.exitCode, 0) << c.key << result.err;
    EXPECT_EQ(result.out, c.line) << c.key;
  }
  // A dash reads the settings from standard input, as it does for show.
  const ProgramResult piped =
      RunWithInput({"get", "-", "Binding"},
                   Contents(kExamples / "press-quality.joboptions"));
  EXPECT_EQ(piped.exitCode, 0) << piped.err;
  EXPECT_EQ(piped.out, "/Left\n");
}

// A path that does not fit the value's kind counts as absent, not as malformed: Binding is a name
// and has no members, ColorImageResolution is a number and has no elements. HSamples has four
// elements, so index 4 is the first one past the end.
TEST_F(ShowAndGetTest, GetOfAnAbsentKeyExitsWithOne) {
  const std::string file = Copy("standard.joboptions");
  for (const char* key : {"NoSuchKey", "ColorImageDict/NoSuchMember",
                          "ColorImageDict/HSamples[4]", "Binding/Left",
                          "ColorImageResolution[0]"}) {
    const ProgramResult result = Run({"get", file, key});
    EXPECT_EQ(result.exitCode, 1) << key;
    // Standard output stays empty, so a caller that captures it never takes the message for a
    // value.
    EXPECT_EQ(result.out, "") << key;
    EXPECT_NE(result.err.find(std::string("has no value at ") + key),
              std::string::npos)
        << result.err;
  }
}

// These keys break the key syntax itself, so they give 64 whatever the file holds; compare the 1
// of a well-formed key that is absent.
TEST_F(ShowAndGetTest, GetOfAMalformedKeyIsAUsageError) {
  const std::string file = Copy("standard.joboptions");
  for (const char* key : {"", "A//B", "A[", "A[x]", "[0]", "A#4"}) {
    const ProgramResult result = Run({"get", file, key});
    EXPECT_EQ(result.exitCode, 64) << key << result.err;
    EXPECT_NE(result.err.find("key '"), std::string::npos) << result.err;
  }
}

// The component says only "Error" or that the text is invalid; the program
// adds the path, the system's reason and what to do.
TEST_F(ShowAndGetTest, AFileThatCannotBeReadIsNamedWithTheReason) {
  fs::create_directory(folder / "a-folder");
  const std::string text = Write("not-settings.txt", "just some words\n");
  // Pairs a path with the reason expected in standard error: no such file, a folder, and a
  // readable file whose text is not settings.
  const struct {
    std::string file;
    std::string reason;
  } cases[] = {
      {(folder / "missing.joboptions").string(),
       kNoSuchFile + " (the component reports \"Error\")"},
      {(folder / "a-folder").string(),
       // set refuses it before the component sees it.
       "it is a folder, not a file"},
      {text,
       "does not hold settings the component can read (it reports "
       "\"Joboptions_To_CPOSDict joboptions file is invalid\")"},
  };
  for (const auto& c : cases) {
    // Each of the three paths goes through five commands, which must agree on the exit code and
    // the reason.
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{
             {"show", c.file},
             {"get", c.file, "Binding"},
             {"validate", c.file},
             {"diff", c.file, Copy("standard.joboptions")},
             {"set", c.file, "Binding=/Left"}}) {
      const ProgramResult result = Run(args);
      // It has to be 2 even for get and diff, where 1 already means an absent key or a difference.
      EXPECT_EQ(result.exitCode, 2) << Shown(args);
      EXPECT_NE(result.err.find("'" + c.file + "'"), std::string::npos)
          << result.err;
      EXPECT_NE(result.err.find(c.reason), std::string::npos) << result.err;
      // The search also matches "invalid", so validate may give no verdict at all on a file that
      // it could not read.
      EXPECT_EQ(result.out.find("valid"), std::string::npos) << result.out;
    }
  }
  // There is no path to quote here, so the message names standard input instead.
  const ProgramResult piped = RunWithInput({"show", "-"}, "no settings here");
  EXPECT_EQ(piped.exitCode, 2);
  EXPECT_NE(piped.err.find("standard input does not hold settings"),
            std::string::npos)
      << piped.err;
}

// This test creates none of the files it names, yet expects 64 and not 2, so the arguments must be
// checked before a file is opened. Two dashes for diff are refused because standard input can be
// read just once.
TEST_F(ShowAndGetTest, MissingArgumentsAreUsageErrors) {
  for (const std::vector<std::string>& args :
       std::vector<std::vector<std::string>>{{"show"},
                                             {"get", "file"},
                                             {"show", "a", "b"},
                                             {"show", "--xml", "a"},
                                             {"diff", "a"},
                                             {"diff", "-", "-"},
                                             {"validate"}}) {
    const ProgramResult result = Run(args);
    EXPECT_EQ(result.exitCode, 64) << Shown(args) << result.err;
  }
}

}  // namespace
}  // namespace pdfcli_test
