// Text as the program shows it: control characters escaped, bytes that are
// not UTF-8 replaced, and display widths as a terminal counts them; and the
// "did you mean" of a misspelt word.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <optional>
#include <random>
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

// The whole table, case folded, for every candidate: what the length filter
// and the bound on each row must not change.
std::optional<std::string> NearestByWholeTable(
    const std::string& word, const std::vector<std::string>& candidates) {
  const auto fold = [](char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  };
  const std::size_t most = word.size() <= 4 ? 1 : word.size() <= 8 ? 2 : 3;
  std::optional<std::string> best;
  std::size_t bestEdits = most + 1;
  for (const std::string& b : candidates) {
    if (b == word || word.empty()) continue;
    const std::size_t n = word.size();
    const std::size_t m = b.size();
    std::vector<std::vector<std::size_t>> d(n + 1,
                                            std::vector<std::size_t>(m + 1));
    for (std::size_t i = 0; i <= n; ++i) d[i][0] = i;
    for (std::size_t j = 0; j <= m; ++j) d[0][j] = j;
    for (std::size_t i = 1; i <= n; ++i) {
      for (std::size_t j = 1; j <= m; ++j) {
        const std::size_t cost = fold(word[i - 1]) == fold(b[j - 1]) ? 0 : 1;
        d[i][j] = std::min(
            {d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + cost});
        if (i > 1 && j > 1 && fold(word[i - 1]) == fold(b[j - 2]) &&
            fold(word[i - 2]) == fold(b[j - 1])) {
          d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
      }
    }
    if (d[n][m] < bestEdits) {
      best = b;
      bestEdits = d[n][m];
    }
  }
  return best;
}

TEST(NearestWordTest, TheBoundedLookUpAgreesWithTheWholeTable) {
  // Words of many lengths, some alike but for case or a letter, in an order
  // that is not their lengths' (ties go to the earlier candidate).
  const std::vector<std::string> keys = {"Optimize",
                                         "Binding",
                                         "bindings",
                                         "BINDINX",
                                         "Left",
                                         "Lefts",
                                         "ColorImageResolution",
                                         "GrayImageResolution",
                                         "MonoImageDepth",
                                         "ab",
                                         "ba",
                                         "abc",
                                         "ParseDSCComments",
                                         "ParseDSCCommentsForDocInfo"};
  std::mt19937 random(30);
  const std::string letters = "abcdinBOLmgeIRxz";
  for (const std::string& key : keys) {
    for (int variant = 0; variant < 60; ++variant) {
      std::string word = key;
      const int edits = static_cast<int>(random() % 5);
      for (int e = 0; e < edits && !word.empty(); ++e) {
        const std::size_t at = random() % word.size();
        switch (random() % 4) {
          case 0:
            word.erase(at, 1);
            break;
          case 1:
            word.insert(at, 1, letters[random() % letters.size()]);
            break;
          case 2:
            word[at] = letters[random() % letters.size()];
            break;
          default:
            if (at + 1 < word.size()) std::swap(word[at], word[at + 1]);
        }
      }
      EXPECT_EQ(pdfcli::NearestWord(word, keys),
                NearestByWholeTable(word, keys))
          << word;
    }
  }
}

}  // namespace
