// The value lexer makes what the component's reader makes of a value, and
// refuses every text that the reader would read in part, drop or change.
#include <gtest/gtest.h>

#include <string>

#include "cliunits/cliunits_test.h"
#include "joboptions/joboptions_syntax.h"

namespace {

// Checks the value lexer from both sides: texts it takes are compared by the JSON they give, texts
// it refuses by the message. Lexed returns that JSON, and Refusal returns the reason, which is
// empty when the text is taken. The larger tests walk a table and print the text of a failing
// case. Limits are pinned on both sides, such as names of 255 and 256 bytes and arrays nested 255
// and 256 deep. KeyProblem is then asked directly about keys that come as plain strings, not as
// text to lex.
TEST_F(CliUnitsTest, ValuesReadAsTheReaderReadsThem) {
  struct Case {
    std::string text;
    std::string json;
  };
  // A leading 0 makes an integer octal, so 010 is 8, and 0x makes it hexadecimal. true and /true
  // give the same JSON string. A string keeps its backslashes: (a\)b) holds the four characters a,
  // \, ) and b, and JSON then doubles the backslash. Hex text keeps its blanks and letter case;
  // "decoded" appears where whole UTF-16 units follow the FEFF mark, while FE ff 0 4 is only three
  // bytes and gets none.
  const Case cases[] = {
      {"300", "300"},
      {"-3", "-3"},
      {"1.5", "1.5"},
      {"1.", "1"},
      {"-.5", "-0.5"},
      {"1.5e3", "1500"},
      {"010", "8"},
      {"0x1F", "31"},
      {"-2147483648", "-2147483648"},
      {"2147483647", "2147483647"},
      {"/Right", "\"Right\""},
      {"true", "\"true\""},
      {"/true", "\"true\""},
      {"false", "\"false\""},
      {"(http://example.org)",
       R"({"type":"JoboptionsString","text":"http://example.org"})"},
      {R"((a\)b))", R"({"type":"JoboptionsString","text":"a\\)b"})"},
      {R"((a\\))", R"({"type":"JoboptionsString","text":"a\\\\"})"},
      {"()", R"({"type":"JoboptionsString","text":""})"},
      {"(two\r\nlines)",
       R"({"type":"JoboptionsString","text":"two\r\nlines"})"},
      {"<FEFF0041>",
       R"({"type":"JoboptionsUnicodeString","text":"FEFF0041","decoded":"A"})"},
      {"<>", R"({"type":"JoboptionsUnicodeString","text":""})"},
      {"<FE ff\r\n0\t4>",
       R"({"type":"JoboptionsUnicodeString","text":"FE ff\r\n0\t4"})"},
      {"[1 1 1 1]", "[1,1,1,1]"},
      {"[]", "[]"},
      {"[1/B]", R"([1,"B"])"},
      {"[true/x]", R"(["true","x"])"},
      {"[1 [2 3] << /A 4 >>]", R"([1,[2,3],{"A":4}])"},
      {"<< /QFactor 0.5 /HSamples [1 1 1 1] /VSamples [1 1 1 1] >>",
       R"({"QFactor":0.5,"HSamples":[1,1,1,1],"VSamples":[1,1,1,1]})"},
      {"<< >>", "{}"},
      {"<</A 1>>", R"({"A":1})"},
      {"<< /A/B >>", R"({"A":"B"})"},
      {"<< /KalderData 1 >>", R"({"KalderData":1})"},
      {"  300 % a comment", "300"},
      {"% first\n[1 % one\n 2]", "[1,2]"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Lexed(c.text), c.json) << c.text;
  }
}

// One value must fill the text. 08 is refused at the 8, since the leading 0 calls for octal
// digits, and 1e3 at the e, since an exponent is taken only after a point, as in 1.5e3.
TEST_F(CliUnitsTest, TextsThatDoNotReadAsExactlyOneValueAreRefused) {
  struct Case {
    std::string text;
    // A part of the expected message. It must not be empty: find would match an empty part even in
    // the empty refusal of an accepted text.
    std::string message;
  };
  // Byte positions count from 1, so the g in <0A 1g> is byte 6. A point may follow a minus sign,
  // but .5 alone begins no value. The zero byte case passes its length, 2, because a string made
  // from the literal alone would stop at the zero.
  const Case cases[] = {
      {"", "there is no value"},
      {"   % only a comment", "there is no value"},
      {"300x", "unexpected 'x' after the value; give exactly one (at byte 4)"},
      {"1e3", "unexpected 'e'"},
      {"08", "unexpected '8'"},
      {"1 2", "unexpected '2'"},
      {"trueX", "unexpected 'X'"},
      {"/A /B", "unexpected '/'"},
      {"(abc", "the string has no closing ')'"},
      {R"((abc\))", "the string has no closing ')'"},
      {"(a)b)", "unexpected 'b'"},
      {"<abc", "the hex string has no '>'"},
      {"<zz>", "'z' is no hex digit"},
      {"<0A 1g>", "(at byte 6)"},
      {"<12\x01>", "byte 1 is no hex digit"},
      {"[1 2", "the array has no closing ']'"},
      {"[1 x]", "'x' begins no value"},
      {"<< /A 1", "the dictionary has no closing '>>'"},
      {"<< /A 1 junk /B 2 >>", "expected a key (/Name) in the dictionary"},
      {"<< /A (x /B 2 >>", "the string has no closing ')'"},
      {"<< /A 1 /A 2 >>", "the key /A stands twice"},
      {"<< /A >>", "'>' begins no value"},
      {"2147483648", "outside the range -2147483648 to 2147483647"},
      {"-2147483649", "outside the range"},
      {"0x80000000", "outside the range"},
      {"1.0e400", "outside the range of a double"},
      {"1e400", "unexpected 'e'"},
      {"-", "the number has no digits"},
      {"-.", "the number has no digits"},
      {".5", "'.' begins no value"},
      {"+1", "'+' begins no value"},
      {"{1}", "'{' begins no value"},
      {"Right", "'R' begins no value"},
      {"/", "the name '/' is empty"},
      {"/(", "the name '/' is empty"},
      {"/" + std::string(256, 'x'), "is 256 bytes long, more than 255"},
      {"<< /" + std::string(256, 'k') + " 1 >>", "the key '/kkk"},
      {std::string("1\0", 2), "a zero byte cannot stand"},
  };
  for (const Case& c : cases) {
    const std::string refusal = Refusal(c.text);
    EXPECT_NE(refusal.find(c.message), std::string::npos)
        << c.text << " -> " << refusal;
  }
}

// The slash does not count towards the limit: the first text is 256 bytes long and its name 255.
TEST_F(CliUnitsTest, NamesAndKeysOf255BytesAreTaken) {
  const std::string name(255, 'n');
  EXPECT_EQ(Lexed("/" + name), "\"" + name + "\"");
  EXPECT_EQ(Lexed("<< /" + name + " 1 >>"), "{\"" + name + "\":1}");
}

// The reader allows 256 levels with the settings dictionary as the first.
TEST_F(CliUnitsTest, NestingStopsWhereTheReaderStops) {
  const auto nested = [](int levels) {
    return std::string(levels, '[') + std::string(levels, ']');
  };
  // The settings dictionary takes the first level, so 255 arrays fill all 256 and one more is
  // refused.
  EXPECT_EQ(Refusal(nested(255)), "");
  EXPECT_NE(Refusal(nested(256)).find("nest too deeply"), std::string::npos);
  // The second argument sets the levels allowed. Array, dictionary and inner array make three, so
  // 3 is enough and 2 is not; dictionaries count as arrays do.
  EXPECT_EQ(Refusal("[<< /A [1] >>]", 3), "");
  EXPECT_NE(Refusal("[<< /A [1] >>]", 2).find("nest too deeply"),
            std::string::npos);
}

TEST_F(CliUnitsTest, KeysAreCheckedAsTheWriterCanWriteThem) {
  struct Case {
    std::string key;
    // Decides only the KalderData case: that key is refused at the top level and taken in a nested
    // dictionary.
    bool topLevel;
    std::string problem;
  };
  const Case cases[] = {
      {"ColorImageResolution", true, ""},
      {std::string(255, 'k'), true, ""},
      {"", true, "is empty"},
      {std::string(256, 'k'), true, "is 256 bytes long, more than 255"},
      {"Two Words", true, "contains the delimiter 0x20"},
      {"A(", true, "contains the delimiter '('"},
      {"A/B", false, "contains the delimiter '/'"},
      {"KalderData", true,
       "is KalderData, the stored text after the settings, not a setting"},
      {"KalderData", false, ""},
  };
  for (const Case& c : cases) {
    // Compares the whole problem text, not a part of it; an empty one means the key is good.
    EXPECT_EQ(pdfcli::KeyProblem(c.key, c.topLevel), c.problem) << c.key;
  }
}

}  // namespace
