// One-line joboptions text of values, in the writer's forms.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "clivalues/clivalues_test.h"
#include "values/number_text.h"
#include "values/pos_values.h"
#include "values/value_text.h"

namespace {

using pdfcli::ContainerRef;

// Checks numbers and whole values in the forms the writer uses, where a number's text depends on
// its value and on the key it stands under. IntegerOrRealText decides by value alone, and
// NumberTextUnder adds the fixed decimals of two keys. ValueText applies both through nested
// dictionaries and arrays and keeps the result on one line. Most of its inputs are read from text
// by ReadValue first; the rest are built directly.
TEST(NumberTextTest, TheWritersIntegerOrRealRule) {
  struct Case {
    double value;
    std::string text;
  };
  // Whole numbers lose their point and others get five decimals. 16777217 comes out as 16777216,
  // its nearest single-precision value. 2147483647 would round to 2147483648 that way, which no
  // longer fits 32 bits, and it takes the real form with its own digits.
  const Case cases[] = {
      {150, "150"},
      {-1, "-1"},
      {0, "0"},
      {1.5, "1.50000"},
      {0.76, "0.76000"},
      {1.4, "1.40000"},
      {-0.25, "-0.25000"},
      {16777216, "16777216"},
      {16777217, "16777216"},
      {2147483647, "2147483647.00000"},
      {-2147483648.0, "-2147483648"},
      {1e10, "10000000000.00000"},
      {std::numeric_limits<double>::quiet_NaN(), "nan"},
      {-std::numeric_limits<double>::infinity(), "-inf"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(pdfcli::IntegerOrRealText(c.value), c.text) << c.value;
  }
  // 1e300 has 301 digits before the point, then the point and five decimals, so the text must not
  // be cut to a fixed size.
  EXPECT_EQ(pdfcli::IntegerOrRealText(1e300).size(), 301u + 6u);
}

TEST(NumberTextTest, TheTwoSpecialKeysHaveFixedDecimals) {
  EXPECT_EQ(pdfcli::NumberTextUnder("CompatibilityLevel", 1.4), "1.4");
  // A whole number keeps its decimal under this key, where the general rule would give "2".
  EXPECT_EQ(pdfcli::NumberTextUnder("CompatibilityLevel", 2), "2.0");
  EXPECT_EQ(pdfcli::NumberTextUnder("SyntheticBoldness", 0.05), "0.05");
  EXPECT_EQ(pdfcli::NumberTextUnder("Other", 1.4), "1.40000");
}

TEST_F(CliValuesTest, ValuesInTheWritersFormsOnOneLine) {
  struct Case {
    std::string text;  // read by the lexer
    std::string line;  // the formatter's line
  };
  // The special decimals apply in nested dictionaries too: SyntheticBoldness 1 inside /A becomes
  // 1.00. Hex text stays as hex here, even when it is UTF-16 with its mark.
  const Case cases[] = {
      {"300", "300"},
      {"0.5", "0.50000"},
      {"/Right", "/Right"},
      {"/true", "true"},
      {"false", "false"},
      {"(http://example.org)", "(http://example.org)"},
      {R"((a\)b))", R"((a\)b))"},
      {"<FEFF0041>", "<FEFF0041>"},
      {"[1 1 1 1]", "[1 1 1 1]"},
      {"[]", "[]"},
      {"<< >>", "<< >>"},
      {"<</QFactor 0.5/HSamples[2 1 1 2]>>",
       "<< /QFactor 0.50000 /HSamples [2 1 1 2] >>"},
      {"<< /CompatibilityLevel 1.4 /A << /SyntheticBoldness 1 >> >>",
       "<< /CompatibilityLevel 1.4 /A << /SyntheticBoldness 1.00 >> >>"},
      {"[[1 [2]] << /A [] >>]", "[[1 [2]] << /A [] >>]"},
  };
  for (const Case& c : cases) {
    ContainerRef value = pdfcli::ReadValue(host, c.text);
    EXPECT_EQ(pdfcli::ValueText(host, value.get()), c.line) << c.text;
  }
}

TEST_F(CliValuesTest, TheKeyOfATopLevelNumberDecidesItsForm) {
  // A number on its own carries no key, so the caller passes one as the third argument of
  // ValueText.
  ContainerRef number = pdfcli::NewNumber(host, 1.4);
  EXPECT_EQ(pdfcli::ValueText(host, number.get(), "CompatibilityLevel"), "1.4");
  // Array elements never take the special form.
  ContainerRef array = pdfcli::ReadValue(host, "[1.4]");
  EXPECT_EQ(pdfcli::ValueText(host, array.get(), "CompatibilityLevel"),
            "[1.40000]");
}

TEST_F(CliValuesTest, WhatNoSettingsFileHoldsIsMarkedAndKeptOnOneLine) {
  ContainerRef tail =
      pdfcli::NewBinData(host, "KalderData", "<<\r\n>> setpagedevice\r\n");
  EXPECT_EQ(pdfcli::ValueText(host, tail.get()),
            R"(KalderData{<<\r\n>> setpagedevice\r\n})");
  // The explicit length covers all five bytes: 01, a closing brace, a backslash, a tab and 7F.
  // Each comes out escaped, so the data cannot end the braces early or break the line.
  ContainerRef odd =
      pdfcli::NewBinData(host, "MS_FILETIME", std::string("\x01}\\\t\x7F", 5));
  EXPECT_EQ(pdfcli::ValueText(host, odd.get()),
            R"(MS_FILETIME{\x01\}\\\t\x7F})");
  ContainerRef unicode = ContainerRef::Retain(
      host, host.unicode.NewPOSUnicodeString(reinterpret_cast<const uint8_t*>(
                "\xFE\xFF\x00\xE9\x00\n\0\0")));
  EXPECT_EQ(pdfcli::ValueText(host, unicode.get()),
            "UnicodeString{\xC3\xA9\\n}");
  // A null pointer is accepted and shown as a word.
  EXPECT_EQ(pdfcli::ValueText(host, nullptr), "null");
}

}  // namespace
