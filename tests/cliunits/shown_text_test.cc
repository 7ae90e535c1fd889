// Text as the program shows it: control characters escaped, bytes that are
// not UTF-8 replaced, and display widths as a terminal counts them; and the
// "did you mean" of a misspelt word.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text/nearest_word.h"
#include "text/shown_text.h"

namespace {

TEST(ShownTextTest, ControlCharactersAreEscapedAndTheRestKept) {
  struct Case {
    std::string text;
    std::string shown;
  };
  const Case cases[] = {
      {"Standard", "Standard"},
      {"a\tb\nc\rd", "a\\tb\\nc\\rd"},
      {"\x1B[2J", "\\x1B[2J"},
      {std::string("a\0b", 3), "a\\x00b"},
      {"a\x7F", "a\\x7F"},
      {"a\xC2\x85"
       "b",
       "a\\u{0085}b"},                   // NEL, a C1 control
      {"caf\xC3\xA9", "caf\xC3\xA9"},    // é stays
      {"\xE8\xA8\xAD", "\xE8\xA8\xAD"},  // a CJK character stays
      {"a\xFF"
       "b",
       "a\xEF\xBF\xBD"
       "b"},                     // not UTF-8: U+FFFD
      {"C:\\Temp", "C:\\Temp"},  // a backslash is no control
  };
  for (const Case& c : cases) {
    EXPECT_EQ(pdfcli::Printable(c.text), c.shown) << c.shown;
  }
}

TEST(ShownTextTest, DisplayWidthCountsTerminalColumns) {
  EXPECT_EQ(pdfcli::DisplayWidth("Standard"), 8u);
  EXPECT_EQ(pdfcli::DisplayWidth("caf\xC3\xA9"), 4u);
  EXPECT_EQ(pdfcli::DisplayWidth("e\xCC\x81"), 1u);  // e and a combining acute
  EXPECT_EQ(pdfcli::DisplayWidth("\xE8\xA8\xAD\xE5\xAE\x9A"), 4u);
  EXPECT_EQ(pdfcli::DisplayWidth("\xEF\xBC\xA1"), 2u);      // full-width A
  EXPECT_EQ(pdfcli::DisplayWidth("\xF0\x9F\x98\x80"), 2u);  // an emoji
  EXPECT_EQ(pdfcli::DisplayWidth("a\xE2\x80\x8B"
                                 "b"),
            2u);  // zero-width space
}

TEST(NearestWordTest, AClosestCandidateOnlyWhenCloseEnough) {
  const std::vector<std::string> keys = {"Binding", "ColorImageResolution",
                                         "GrayImageResolution", "Optimize"};
  struct Case {
    std::string word;
    std::string nearest;  // "" for none
  };
  const Case cases[] = {
      {"Bindng", "Binding"},
      {"binding", "Binding"},
      {"Bindign", "Binding"},  // two neighbours swapped: one edit
      {"ColourImageResolution", "ColorImageResolution"},
      {"Optimise", "Optimize"},
      {"Binder", ""},
      {"Quality", ""},
      {"Binding", ""},  // the word itself is no suggestion
      {"", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(pdfcli::NearestWord(c.word, keys).value_or(""), c.nearest)
        << c.word;
  }
  const std::vector<std::string> short_words = {"Left", "Right"};
  EXPECT_EQ(pdfcli::NearestWord("Lft", short_words).value_or(""), "Left");
  // Two neighbours swapped are one edit, within the one a short word may have.
  EXPECT_EQ(pdfcli::NearestWord("Lfet", short_words).value_or(""), "Left");
  EXPECT_EQ(pdfcli::NearestWord("Top", short_words).value_or(""), "");
}

}  // namespace
