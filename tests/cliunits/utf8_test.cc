// UTF-8 checks, replacements per bad sequence, and UTF-16 path buffers.
#include <gtest/gtest.h>

#include <string>

#include "text/utf8.h"

namespace {

// Pins what becomes of broken text: repairing UTF-8 and reading UTF-16 put U+FFFD in its place,
// while a path with a bad byte gives no buffer at all.
const std::string kFffd = "\xEF\xBF\xBD";

TEST(Utf8Test, EachBadSequenceBecomesOneReplacement) {
  struct Case {
    std::string text;
    std::string replaced;
  };
  // A sequence cut short after a good start is replaced as one, so E2 82 gives one mark. In ED A0
  // 80, a surrogate, no two bytes begin a valid character, so it gives three.
  const Case cases[] = {
      {"plain", "plain"},
      {"\xC3\xA9\xF0\x9F\x98\x80", "\xC3\xA9\xF0\x9F\x98\x80"},
      {"a\x80"
       "b",
       "a" + kFffd + "b"},
      {"\xE2\x82", kFffd},
      {"\xF0\x9F\x98x", kFffd + "x"},
      {"\xC0\xAF", kFffd + kFffd},
      {"\xED\xA0\x80", kFffd + kFffd + kFffd},
      {"\xF4\x90\x80\x80", kFffd + kFffd + kFffd + kFffd},
      {"\xFF", kFffd},
      {"\xE0\x80\x80", kFffd + kFffd + kFffd},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(pdfcli::WithReplacements(c.text), c.replaced);
    // Holds because no input contains U+FFFD itself: text left unchanged was valid.
    EXPECT_EQ(pdfcli::IsValidUtf8(c.text), c.text == c.replaced);
  }
}

TEST(Utf8Test, PathBuffersAreBigEndianWithTheMark) {
  // The length is given because the bytes include zeros, where a plain literal would end.
  EXPECT_EQ(pdfcli::PathBufferBytes("a\xC3\xA9"),
            std::string("\xFE\xFF\x00\x61\x00\xE9", 6));
  EXPECT_EQ(pdfcli::PathBufferBytes("\xF0\x9F\x98\x80"),
            std::string("\xFE\xFF\xD8\x3D\xDE\x00", 6));
  EXPECT_EQ(pdfcli::PathBufferBytes(""), std::string("\xFE\xFF"));
  EXPECT_EQ(pdfcli::PathBufferBytes("bad\xFF"), std::nullopt);
}

TEST(Utf8Test, Utf16WithALoneSurrogateBecomesAReplacement) {
  EXPECT_EQ(pdfcli::Utf16ToUtf8(u"a\xD800"
                                "b"),
            "a" + kFffd + "b");
  EXPECT_EQ(pdfcli::Utf16ToUtf8(u"\xDE00"), kFffd);
  EXPECT_EQ(pdfcli::Utf16ToUtf8(u"\xD83D\xDE00"), "\xF0\x9F\x98\x80");
}

}  // namespace
