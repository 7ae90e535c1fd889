// The .reg library's writer: every value it sets reads back with the same
// type and data, in the form the registry editor writes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "regfile/document.h"
#include "support/host_test.h"

namespace {

using regfile::Document;
using regfile::Format;
using regfile::ValueData;

// Sets values through Document and checks the line written for each, then parses the serialised
// result and compares type and data with what went in. Data is kept as stored bytes, UTF-16LE for
// texts; the quoted and dword forms serve data they can express exactly, and the rest becomes a
// byte list. Keys, names and data that would not read back as themselves are refused without
// changing the document.
class RegValueLineTest : public HostTest {};

struct Case {
  const char* what;
  ValueData data;
  const char* line;  // as a "Version 5.00" file has it
};

ValueData Stored(std::uint32_t type, std::vector<std::uint8_t> bytes) {
  return ValueData::Stored(type, std::move(bytes));
}

TEST_F(RegValueLineTest, WritesEachFormAndReadsItBack) {
  // A type 1 value is quoted when its one zero unit is at the end and it has no line break;
  // otherwise it becomes hex(1), which keeps the exact bytes. A dword of two bytes likewise
  // becomes hex(4). The type in brackets is in hex, so 11 gives b.
  const Case cases[] = {
      {"a text, escaped", *ValueData::Text("C:\\x \"q\" ;"),
       "\"n\"=\"C:\\\\x \\\"q\\\" ;\""},
      {"a non-ASCII text", *ValueData::Text("\xC3\xA9"), "\"n\"=\"\xC3\xA9\""},
      {"a text with a line break is a byte list", *ValueData::Text("a\nb"),
       "\"n\"=hex(1):61,00,0a,00,62,00,00,00"},
      {"a text without terminator is a byte list",
       Stored(regfile::kTypeString, {0x61, 0x00}), "\"n\"=hex(1):61,00"},
      {"a text with a zero unit inside is a byte list",
       Stored(regfile::kTypeString, {0x61, 0, 0, 0, 0x62, 0, 0, 0}),
       "\"n\"=hex(1):61,00,00,00,62,00,00,00"},
      {"a dword", ValueData::Dword(0xDEADBEEF), "\"n\"=dword:deadbeef"},
      {"a dword of other length", Stored(regfile::kTypeDword, {1, 2}),
       "\"n\"=hex(4):01,02"},
      {"bytes", Stored(regfile::kTypeBinary, {0, 0xFF}), "\"n\"=hex:00,ff"},
      {"no bytes", Stored(regfile::kTypeBinary, {}), "\"n\"=hex:"},
      {"an expandable text",
       Stored(regfile::kTypeExpandString, {0x25, 0, 0, 0}),
       "\"n\"=hex(2):25,00,00,00"},
      {"another type", Stored(11, {1, 0, 0, 0, 0, 0, 0, 0}),
       "\"n\"=hex(b):01,00,00,00,00,00,00,00"},
  };
  for (const Case& c : cases) {
    Document document;
    document.SetValue("HKEY_CURRENT_USER\\K", "n", c.data);
    // Header, blank line, section, value, and the empty line after the final line end; index 3 is
    // the value.
    ASSERT_EQ(document.lines().size(), 5u) << c.what;
    EXPECT_EQ(document.lines()[3].text, c.line) << c.what;
    Document read = Document::Parse(document.Serialise());
    const regfile::Value* value = read.FindValue("HKEY_CURRENT_USER\\K", "n");
    ASSERT_NE(value, nullptr) << c.what;
    EXPECT_EQ(value->data, c.data) << c.what;
  }
}

TEST_F(RegValueLineTest, NamesAndTheDefaultValue) {
  Document document;
  document.SetValue("HKEY_CURRENT_USER\\K", "", *ValueData::Text("d"));
  // The name is a, backslash, quote, b. Writing escapes both marks, and the look-up below still
  // finds it in capitals.
  document.SetValue("HKEY_CURRENT_USER\\K", "a\\\"b", ValueData::Dword(1));
  EXPECT_EQ(document.lines()[3].text, "@=\"d\"");
  EXPECT_EQ(document.lines()[4].text, "\"a\\\\\\\"b\"=dword:00000001");
  EXPECT_NE(Document::Parse(document.Serialise())
                .FindValue("HKEY_CURRENT_USER\\K", "A\\\"B"),
            nullptr);
}

// What cannot be written so that it reads back as itself is refused, and
// the document stays as it was.
TEST_F(RegValueLineTest, WhatWouldNotReadBackIsRefused) {
  const std::string before = "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\K]\r\n";
  Document document = Document::Parse(before);
  const ValueData one = ValueData::Dword(1);
  // Refused in turn: an empty level; a leading minus, which would read as a deletion; "] ;", which
  // would close the section and start a comment; a name of 256 characters; and a byte that is not
  // UTF-8.
  EXPECT_FALSE(document.SetValue("HKEY_CURRENT_USER\\\\A", "n", one));
  EXPECT_FALSE(document.SetValue("-HKEY_CURRENT_USER\\A", "n", one));
  EXPECT_FALSE(document.SetValue("HKEY_CURRENT_USER\\A] ;x", "n", one));
  EXPECT_FALSE(document.SetValue("HKEY_CURRENT_USER\\" + std::string(256, 'k'),
                                 "n", one));
  EXPECT_FALSE(document.SetValue("HKEY_CURRENT_USER\\K", "\xFF", one));
  // A REGEDIT4 file writes a text list as 8-bit text, which must be UTF-8.
  EXPECT_FALSE(document.SetValue(
      "HKEY_CURRENT_USER\\K", "n",
      Stored(regfile::kTypeExpandString, {0x00, 0xD8, 0x00, 0x00})));
  EXPECT_EQ(document.Serialise(), before);
  // A bracket inside a name is fine: no comment follows it, so the last one closes the section.
  EXPECT_TRUE(document.SetValue("HKEY_CURRENT_USER\\A]B", "n", one));
}

TEST_F(RegValueLineTest, ARegedit4FileTakesTextListsAs8BitText) {
  Document document = Document::Parse("REGEDIT4\r\n");
  ValueData expandable =
      Stored(regfile::kTypeExpandString, {0xE9, 0x00, 0x00, 0x00});
  document.SetValue("HKEY_CURRENT_USER\\K", "e", expandable);
  // The stored unit E9 00 is written as UTF-8 c3,a9 and the zero unit as one byte; reading turns
  // them back into the four stored bytes.
  EXPECT_EQ(document.lines()[3].text, "\"e\"=hex(2):c3,a9,00");
  EXPECT_EQ(document.format(), Format::kRegedit4);
  Document read = Document::Parse(document.Serialise());
  const regfile::Value* value = read.FindValue("HKEY_CURRENT_USER\\K", "e");
  ASSERT_NE(value, nullptr);
  EXPECT_EQ(value->data, expandable);
}

}  // namespace
