// The program's own scan of joboptions text: it must find exactly what the
// component's reader drops, passes over or fails on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "joboptions/joboptions_scan.h"

namespace {

using pdfcli::ScanJoboptions;
using pdfcli::ScanNoteKind;
using pdfcli::ScanResult;

// Each note as "KIND line:column", in order.
std::vector<std::string> Notes(const std::string& text) {
  const ScanResult scan = ScanJoboptions(text);
  std::vector<std::string> notes;
  for (const pdfcli::ScanNote& note : scan.notes) {
    const char* kinds[] = {"dropped", "passed", "twice",
                           "hex",     "tail",   "number"};
    const pdfcli::TextPlace place = pdfcli::PlaceOf(text, note.offset);
    notes.push_back(std::string(kinds[static_cast<int>(note.kind)]) + " " +
                    std::to_string(place.line) + ":" +
                    std::to_string(place.column));
  }
  return notes;
}

TEST(JoboptionsScanTest, WhatTheReaderDropsOrPassesOverIsNoted) {
  struct Case {
    std::string text;
    std::vector<std::string> notes;
    std::size_t entries;
  };
  const std::string end = " >> setkalderparams";
  const Case cases[] = {
      {"<< /A 1 /B (x) /C <41> /D [1 [2]] /E << /F true >>" + end, {}, 5},
      {"<< /A (abc\n/B 2" + end, {"dropped 1:4"}, 1},
      {"<< /A 1 junk /B 2" + end, {"passed 1:9"}, 2},
      // 1e3 reads 1; the key search passes over e3.
      {"<< /A 1e3 /B 2" + end, {"number 1:7", "passed 1:8"}, 2},
      // Octal, clamped and infinite numbers; 007, 0 and 0x1F read as they
      // stand.
      {"<< /A 010 /B 007 /C 0 /D 0x1F /E -0" + end, {"number 1:7"}, 5},
      {"<< /A 2147483648 /B -2147483648 /C -2147483649" + end,
       {"number 1:7", "number 1:36"},
       3},
      {"<< /A 1.0e999 /B 1.5e300 /C 1.0e-999" + end, {"number 1:7"}, 3},
      // The string ends at the first ")": c) is passed over.
      {"<< /A (a(b)c) /B 2" + end, {"passed 1:12"}, 2},
      // An escaped ")" does not end it; one after an escaped "\" does.
      {R"(<< /A (a\)b) /B (a\\) /C 1)" + end, {}, 3},
      {"<< /A 1\n/A 2" + end, {"twice 2:1"}, 1},
      {"<< /A <FEFF zz>" + end, {"hex 1:13"}, 1},
      {"<< /A 1 /KalderData 2 /D << /KalderData 3 >>" + end, {"tail 1:9"}, 2},
      {"<< /A <FE\tFF\r\n00 41>" + end, {}, 1},
      // A dropped element drops its array and the entry.
      {"<< /A [1 (x] /B 2" + end, {"dropped 1:4"}, 1},
      {"<< /A /" + std::string(256, 'n') + " /B 2" + end, {"dropped 1:4"}, 1},
      {"<< /A /" + std::string(255, 'n') + " /B 2" + end, {}, 2},
      // Inside a nested dictionary only that entry is dropped.
      {"<< /D << /A (x /B 1 >> /C 1" + end, {"dropped 1:10"}, 2},
      {"", {}, 0},
      {"% only a comment\r\n\r\n", {}, 0},
      {"<< >> setkalderparams\r\n<< /X (x >> setpagedevice", {}, 0},
      {"<<" + end + "X", {}, 0},
  };
  for (const Case& c : cases) {
    const ScanResult scan = ScanJoboptions(c.text);
    EXPECT_FALSE(scan.failure) << c.text << ": " << scan.failure->message;
    EXPECT_EQ(Notes(c.text), c.notes) << c.text;
    EXPECT_EQ(scan.entries, c.entries) << c.text;
  }
}

TEST(JoboptionsScanTest, WhereTheReaderFailsAndWhatWasExpected) {
  struct Case {
    std::string text;
    std::string place;
    std::string says;  // a part of the message
  };
  const Case cases[] = {
      {"x << >> setkalderparams", "line 1, column 1", "<< was expected"},
      {"% <<\n<< >> setkalderparams", "line 1, column 3", "inside a comment"},
      {"junk", "line 1, column 1", "<< was expected"},
      {"\xEF\xBB\xBF<< >> setkalderparams", "line 1, column 1",
       "UTF-8 byte-order mark"},
      {std::string("<\0<\0 \0>\0>\0", 10), "line 1, column 1", "UTF-16"},
      {"\xFF\xFE<\0<\0", "line 1, column 1", "UTF-16"},
      {"<< /A 1\n  /B 2", "line 2, column 7",
       "inside the dictionary opened at line 1, column 1"},
      {"<< /A 1 >>\nsetpagedevice", "line 2, column 1", "setkalderparams"},
      // Stray text before >>: named, with the >> the reader reads past.
      {"<<\n  /A 1\n  junk >> setkalderparams", "line 3, column 3",
       "but 'junk' stands there, and the reader, looking for the next key, "
       "reads past the >> after it"},
      // Files of another kind are named.
      {"%PDF-1.7\n1 0 obj\n<< /Type /Catalog >>", "line 1, column 1",
       "this is a PDF file"},
      {"  {\"Binding\": \"Left\"}", "line 1, column 3", "this looks like JSON"},
      {"[1, \"<<\"]", "line 1, column 1", "this looks like JSON"},
      {"<< /A {1} >> setkalderparams", "line 1, column 7", "'{'"},
      {"<< /A .5 >> setkalderparams", "line 1, column 7", "'.'"},
      {"<< /A [1 2", "line 1, column 11", "inside the array opened at"},
      // An unclosed string takes the rest of the text: it is the cause.
      {"<<\n  /Title (My preset\n>> setkalderparams\n", "line 2, column 10",
       "a string that is never closed"},
      {"<< /A 1 junk >> setkalderparams", "line 1, column 9",
       "a key (/Name) or the >>"},
      {"<< /" + std::string(256, 'k') + " 1 >> setkalderparams",
       "line 1, column 4", "at most 255"},
      {std::string("<< /A 1 \0 >> setkalderparams", 28), "line 1, column 9",
       "the zero byte at line 1, column 9"},
      {std::string(257, '[') + std::string(257, ']'), "line 1, column 1",
       "<< was expected"},
      {"<< /A " + std::string(256, '[') + std::string(256, ']') + " /B " +
           std::string(257, '[') + std::string(257, ']') +
           " >> setkalderparams",
       "line 1, column 779", "deeper than 256 levels"},
      // A hex string never closed has no ">" after it, so no ">>" either.
      {"<< /A <4142\n/B 2", "line 1, column 7",
       "a hex string that is never closed"},
  };
  for (const Case& c : cases) {
    const ScanResult scan = ScanJoboptions(c.text);
    ASSERT_TRUE(scan.failure) << c.text;
    EXPECT_EQ(pdfcli::PlaceText(c.text, scan.failure->offset), c.place)
        << c.text;
    EXPECT_NE(scan.failure->message.find(c.says), std::string::npos)
        << c.text << ": " << scan.failure->message;
  }
}

TEST(JoboptionsScanTest, LinesEndAtCrLfAndCrLfEachOnce) {
  const std::string text = "a\r\nb\rc\nd";
  EXPECT_EQ(pdfcli::PlaceText(text, 3), "line 2, column 1");
  EXPECT_EQ(pdfcli::PlaceText(text, 5), "line 3, column 1");
  EXPECT_EQ(pdfcli::PlaceText(text, 7), "line 4, column 1");
  EXPECT_EQ(pdfcli::PlaceText(text, 8), "line 4, column 2");
}

TEST(JoboptionsScanTest, ATextOfZeroBytesFirstLooksLikeUtf16) {
  const ScanResult scan = ScanJoboptions(std::string("\0<\0<\0 \0>\0>", 10));
  EXPECT_FALSE(scan.failure);
  EXPECT_EQ(scan.entries, 0u);
  EXPECT_TRUE(scan.looksUtf16);
  EXPECT_FALSE(ScanJoboptions("<< >> setkalderparams").looksUtf16);
}

TEST(JoboptionsScanTest, OnlyWhatARewriteLosesCounts) {
  EXPECT_FALSE(
      pdfcli::LosesEntries(ScanJoboptions("<< /A <zz> >> setkalderparams")));
  EXPECT_TRUE(pdfcli::LosesEntries(
      ScanJoboptions("<< /A 1 x /B 1 >> setkalderparams")));
  EXPECT_TRUE(
      pdfcli::LosesEntries(ScanJoboptions("<< /A 1 /A 1 >> setkalderparams")));
  // A number is written as the reader took it.
  EXPECT_FALSE(pdfcli::LosesEntries(
      ScanJoboptions("<< /A 010 /B 2147483648 >> setkalderparams")));
  EXPECT_TRUE(pdfcli::LosesEntries(
      ScanJoboptions("<< /KalderData 1 >> setkalderparams")));
}

}  // namespace
