// One-line joboptions text of values, for people to read.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "cliunits/cliunits_test.h"
#include "component/pos_values.h"
#include "joboptions/value_text.h"
#include "text/number_text.h"

namespace {

using pdfcli::ContainerRef;

// The shortest text the reader takes back to the same double, with a "."
// wherever the reader would otherwise read a 32-bit integer.
TEST(NumberTextTest, NumbersAreShownExactlyAsHeld) {
  struct Case {
    double value;
    std::string text;
  };
  // The 32-bit limits are the turning point: 2147483647 stays an integer, while 2147483648 gets
  // ".0" so that it is read as a real. 16777217 would become 16777216 in single precision, so it
  // shows that the full double is kept. Small values are spelled out without an exponent, as in
  // 0.0000005.
  const Case cases[] = {
      {150, "150"},
      {-1, "-1"},
      {0, "0"},
      {1.25, "1.25"},
      {1.5, "1.5"},
      {0.76, "0.76"},
      {1.500001, "1.500001"},
      {16777217, "16777217"},
      {2147483647, "2147483647"},
      {-2147483648.0, "-2147483648"},
      {2147483648.0, "2147483648.0"},
      {-2147483649.0, "-2147483649.0"},
      {1e10, "10000000000.0"},
      {5e-07, "0.0000005"},
      {std::numeric_limits<double>::quiet_NaN(), "nan"},
      {-std::numeric_limits<double>::infinity(), "-inf"},
  };
  for (const Case& c : cases) {
    // Comparing texts also makes the NaN case testable, as a NaN does not equal itself as a
    // number.
    EXPECT_EQ(pdfcli::ExactNumberText(c.value), c.text) << c.value;
  }
}

TEST_F(CliUnitsTest, ExactNumberTextReadsBackToTheSameDouble) {
  // Hard cases for a round trip: the smallest and largest positive doubles, a whole number past 32
  // bits (3e9), and 0.30000000000000004, which differs from 0.3 only in its last bits.
  const double values[] = {0.1,
                           1.0 / 3,
                           1e-300,
                           4.9e-324,
                           1.7976931348623157e308,
                           -123456.789,
                           3e9,
                           0.30000000000000004};
  for (double value : values) {
    const std::string text = pdfcli::ExactNumberText(value);
    EXPECT_EQ(text.find('e'), std::string::npos) << text;
    // Holds because each value above has a fraction or lies outside the 32-bit range; a value such
    // as 150 would fail here.
    EXPECT_NE(text.find('.'), std::string::npos) << text;
    ContainerRef read = pdfcli::ReadValue(host, text);
    // Exact equality on purpose: a tolerance would hide a lost last digit.
    EXPECT_EQ(pdfcli::NumberOf(host, read.get()), value) << text;
  }
}

TEST_F(CliUnitsTest, ValuesOnOneLineForPeopleToRead) {
  struct Case {
    std::string text;  // read by the lexer
    std::string line;  // the formatter's line
  };
  // Hex text is shown decoded only if it is complete UTF-16 after FEFF: D83D DE00 is a surrogate
  // pair and gives U+1F600, while D83D alone stays hex, as do an odd number of bytes or digits.
  // Quotes, backslashes and control characters are escaped in the decoded form. The literal with
  // \x01 is split because the b after it would otherwise be read as a third hex digit.
  const Case cases[] = {
      {"300", "300"},
      {"0.5", "0.5"},
      {"/Right", "/Right"},
      {"/true", "true"},
      {"false", "false"},
      {"(http://example.org)", "(http://example.org)"},
      {R"((a\)b))", R"((a\)b))"},
      {"<FEFF0041>", "\"A\" (decoded)"},
      {"<FEFF 0053 006D\r\n0022005C>", R"("Sm\"\\" (decoded))"},
      {"<FEFFD83DDE00>", "\"\xF0\x9F\x98\x80\" (decoded)"},
      {"<FEFF000A001B>", R"("\n\x1B" (decoded))"},
      // Not UTF-16 text with its mark: the hex as it stands.
      {"<0041>", "<0041>"},
      {"<FEFF004100>", "<FEFF004100>"},
      {"<FEFFD83D>", "<FEFFD83D>"},
      {"<FEFF004>", "<FEFF004>"},
      {"(a\x01"
       "b)",
       "(a\\x01b)"},
      {"[1 1 1 1]", "[1 1 1 1]"},
      {"[]", "[]"},
      {"<< >>", "<< >>"},
      {"<</QFactor 0.5/HSamples[2 1 1 2]>>",
       "<< /QFactor 0.5 /HSamples [2 1 1 2] >>"},
      {"<< /CompatibilityLevel 1.25 /A << /SyntheticBoldness 1 >> >>",
       "<< /CompatibilityLevel 1.25 /A << /SyntheticBoldness 1 >> >>"},
      {"[[1 [2]] << /A [] >>]", "[[1 [2]] << /A [] >>]"},
  };
  for (const Case& c : cases) {
    ContainerRef value = pdfcli::ReadValue(host, c.text);
    EXPECT_EQ(pdfcli::ValueText(host, value.get()), c.line) << c.text;
  }
}

TEST_F(CliUnitsTest, WhatNoSettingsFileHoldsIsMarkedAndKeptOnOneLine) {
  ContainerRef tail =
      pdfcli::NewBinData(host, "KalderData", "<<\r\n>> setpagedevice\r\n");
  EXPECT_EQ(pdfcli::ValueText(host, tail.get()),
            R"(KalderData{<<\r\n>> setpagedevice\r\n})");
  // The closing brace and the backslash are escaped too, so that the brace ending the line stays
  // distinct from one in the data.
  ContainerRef odd =
      pdfcli::NewBinData(host, "MS_FILETIME", std::string("\x01}\\\t\x7F", 5));
  EXPECT_EQ(pdfcli::ValueText(host, odd.get()),
            R"(MS_FILETIME{\x01\}\\\t\x7F})");
  // Big-endian units after the mark: U+00E9, a line feed, and the zero unit that ends the string.
  // The mark is not shown.
  ContainerRef unicode = ContainerRef::Retain(
      host, host.unicode.NewPOSUnicodeString(reinterpret_cast<const uint8_t*>(
                "\xFE\xFF\x00\xE9\x00\n\0\0")));
  EXPECT_EQ(pdfcli::ValueText(host, unicode.get()),
            "UnicodeString{\xC3\xA9\\n}");
  EXPECT_EQ(pdfcli::ValueText(host, nullptr), "null");
}

}  // namespace
