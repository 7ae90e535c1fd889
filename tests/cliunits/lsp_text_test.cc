// The language server's reading of a document: positions in UTF-16 code
// units and in UTF-8 bytes both ways, over every line end; and the
// outline's places for keys, values and nested dictionaries in texts a
// person may leave half-typed.
#include <gtest/gtest.h>

#include <string>

#include "lsp/settings_outline.h"
#include "lsp/text_positions.h"

namespace {

using pdfcli::LspPosition;
using pdfcli::PositionUnits;
using pdfcli::SettingsOutline;
using pdfcli::TextPositions;

TEST(LspTextTest, PositionsCountCodeUnitsOrBytesOverEveryLineEnd) {
  // "é" is 2 bytes and 1 unit, "😀" 4 bytes and 2 units.
  const std::string text = "a\xC3\xA9\xF0\x9F\x98\x80z\r\nb\rc\nd";
  const struct {
    std::size_t offset;
    LspPosition utf16;
    LspPosition utf8;
  } cases[] = {
      {0, {0, 0}, {0, 0}},   {1, {0, 1}, {0, 1}},  {3, {0, 2}, {0, 3}},
      {7, {0, 4}, {0, 7}},   {8, {0, 5}, {0, 8}},  {10, {1, 0}, {1, 0}},
      {12, {2, 0}, {2, 0}},  {14, {3, 0}, {3, 0}}, {15, {3, 1}, {3, 1}},
  };
  const TextPositions utf16(text, PositionUnits::kUtf16);
  const TextPositions utf8(text, PositionUnits::kUtf8);
  for (const auto& c : cases) {
    const LspPosition got16 = utf16.PositionOf(c.offset);
    const LspPosition got8 = utf8.PositionOf(c.offset);
    EXPECT_EQ(got16.line, c.utf16.line) << c.offset;
    EXPECT_EQ(got16.character, c.utf16.character) << c.offset;
    EXPECT_EQ(got8.character, c.utf8.character) << c.offset;
    EXPECT_EQ(utf16.OffsetOf(c.utf16), c.offset);
    EXPECT_EQ(utf8.OffsetOf(c.utf8), c.offset);
  }
  // Inside a surrogate pair, past a line's end, past the last line.
  EXPECT_EQ(utf16.OffsetOf({0, 3}), 3u);
  EXPECT_EQ(utf16.OffsetOf({0, 99}), 8u);
  EXPECT_EQ(utf8.OffsetOf({0, 5}), 3u);
  EXPECT_EQ(utf16.OffsetOf({9, 0}), text.size());
}

TEST(LspTextTest, TheOutlineFindsKeysValuesAndTheCursorsDictionary) {
  const std::string text =
      "% (not a string\n<< /A (x) y) /B << /C [1 <00> (>>)] /D >> /E";
  const SettingsOutline outline(text);
  ASSERT_NE(outline.Settings(), nullptr);
  EXPECT_FALSE(outline.Settings()->closed);
  const auto* b = outline.EntryAt(pdfcli::ParseKeyPath("B"));
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(text.substr(b->keyStart, b->keyEnd - b->keyStart), "/B");
  const auto* c2 = outline.ValueAt(pdfcli::ParseKeyPath("B/C[2]"));
  ASSERT_NE(c2, nullptr);
  EXPECT_EQ(text.substr(c2->start, c2->end - c2->start), "(>>)");
  EXPECT_EQ(outline.ValueAt(pdfcli::ParseKeyPath("B/C[3]")), nullptr);
  // /D has no value: the cursor after it is at its value place.
  const auto place = outline.PlaceOf(text.find("/D") + 3);
  ASSERT_NE(place.entry, nullptr);
  EXPECT_EQ(place.entry->key, "D");
  EXPECT_TRUE(place.onValue);
  EXPECT_EQ(pdfcli::KeyPathText(place.dictionary), "B");
  // On the half-typed key at the end.
  const auto last = outline.PlaceOf(text.size());
  EXPECT_TRUE(last.onKey);
  EXPECT_TRUE(last.dictionary.empty());
  // Before the settings dictionary, nothing.
  EXPECT_FALSE(outline.PlaceOf(3).inSettings);
}

}  // namespace
