// Key paths in the validator's syntax, and values found by them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cliunits/cliunits_test.h"
#include "component/key_path.h"

namespace {

using pdfcli::KeyStep;

// A step is either a name or an index: -1 marks a member step, and an index step has an empty
// name.
KeyStep Member(const std::string& name) { return {name, -1}; }
KeyStep Index(int32_t index) { return {{}, index}; }

TEST(KeyPathTest, PathsParseIntoMembersAndIndexes) {
  struct Case {
    std::string text;
    std::vector<KeyStep> steps;
  };
  // Escapes are decoded after the path is split, so the #2f in My#20Key#2fPart becomes part of the
  // name and does not start a new member. Hex digits of either case are taken, and bytes beyond
  // ASCII may stand unescaped.
  const Case cases[] = {
      {"ColorImageResolution", {Member("ColorImageResolution")}},
      {"ColorImageDict/QFactor", {Member("ColorImageDict"), Member("QFactor")}},
      {"ColorImageDict/HSamples[0]",
       {Member("ColorImageDict"), Member("HSamples"), Index(0)}},
      {"OtherNamespaces[12]/AppName",
       {Member("OtherNamespaces"), Index(12), Member("AppName")}},
      {"A[1][2]", {Member("A"), Index(1), Index(2)}},
      {"My#20Key#2fPart", {Member("My Key/Part")}},
      {"#23#5B#5D", {Member("#[]")}},
      {"Caf\xC3\xA9", {Member("Caf\xC3\xA9")}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(pdfcli::ParseKeyPath(c.text), c.steps) << c.text;
  }
}

TEST(KeyPathTest, MalformedPathsAreRefusedWithTheReason) {
  struct Case {
    std::string text;
    std::string reason;
  };
  // Each row breaks one rule of the syntax. The last index, 99999999999, consists of digits but
  // exceeds 2147483647, the most an int32_t index can hold.
  const Case cases[] = {
      {"", "the key is empty"},
      {"/A",
       "a key is written without the / that joboptions puts before it: A"},
      {"A//B", "a member name is empty"},
      {"A/", "a member name is empty"},
      {"A//B", "a member name is empty"},
      {"[0]", "a member name is empty"},
      {"A[", "an array index must be digits"},
      {"A[x]", "an array index must be digits"},
      {"A[-1]", "an array index must be digits"},
      {"A[1", "a '[' without its ']'"},
      {"A]", "a ']' without its '['"},
      {"A[0]B", "expected '/' or '['"},
      {"A#2", "'#' must be followed by two hex digits"},
      {"A#zz", "'#' must be followed by two hex digits"},
      {"A[99999999999]", "the array index is too large"},
  };
  for (const Case& c : cases) {
    try {
      pdfcli::ParseKeyPath(c.text);
      // A path that is accepted throws nothing, so the row has to be failed here.
      ADD_FAILURE() << c.text << " was accepted";
    } catch (const pdfcli::KeyPathError& error) {
      EXPECT_NE(std::string(error.what()).find(c.reason), std::string::npos)
          << c.text << " -> " << error.what();
    }
  }
}

TEST(KeyPathTest, TextIsWrittenAsTheValidatorWritesItAndParsesBack) {
  const std::vector<KeyStep> steps = {Member("a b/c"), Index(3),
                                      Member("#[x]\x01\xC3\xA9")};
  const std::string text = pdfcli::KeyPathText(steps);
  // The writer escapes more than the parser demands: é may be read as it is but is written #C3#A9,
  // and hex letters come out in upper case. Steps therefore survive the trip through text, while a
  // text may come back spelled differently.
  EXPECT_EQ(text, "a#20b#2Fc[3]/#23#5Bx#5D#01#C3#A9");
  EXPECT_EQ(pdfcli::ParseKeyPath(text), steps);
}

TEST_F(CliUnitsTest, ValuesAreFoundByPathAndAbsentOnesAreNull) {
  pdfcli::ContainerRef settings = pdfcli::ReadValue(
      host,
      "<< /ColorImageDict << /QFactor 0.5 /HSamples [1 2 3 4] >> "
      "/Resolution 300 /List [<< /Name /X >>] >>");
  struct Case {
    std::string path;
    std::string json;  // "" for absent
  };
  // HSamples has four elements, so [3] is the last and [4] is absent. Going below a number, or
  // indexing a number or a dictionary, also counts as absent and is no error.
  const Case cases[] = {
      {"ColorImageDict/QFactor", "0.5"},
      {"ColorImageDict/HSamples[3]", "4"},
      {"ColorImageDict/HSamples", "[1,2,3,4]"},
      {"List[0]/Name", "\"X\""},
      {"ColorImageDict/HSamples[4]", ""},
      {"ColorImageDict/Missing", ""},
      {"Resolution/Deeper", ""},
      {"Resolution[0]", ""},
      {"ColorImageDict[0]", ""},
      {"Missing", ""},
  };
  for (const Case& c : cases) {
    POSObject value =
        pdfcli::ValueAtPath(host, settings.get(), pdfcli::ParseKeyPath(c.path));
    // Json is called only for a value that was found; "" can stand for absent because no JSON text
    // is empty.
    EXPECT_EQ(value != nullptr ? Json(value) : "", c.json) << c.path;
  }
}

}  // namespace
