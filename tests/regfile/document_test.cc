// The .reg library's document: every file reads back to its own bytes,
// problems come with their lines, look-ups find the setting that counts,
// and edits change only the lines they are about.

#include "regfile/document.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "regfile/limits.h"
#include "support/host_test.h"

namespace {

using regfile::Document;
using regfile::Problem;
using regfile::ProblemKind;
using regfile::ValueData;

// The fixture adds nothing of its own to HostTest; it gives these tests the check that nothing is
// left in the host when a test ends.
class RegDocumentTest : public HostTest {};

constexpr const char* kHeader = "Windows Registry Editor Version 5.00\r\n";

// Writes the byte order mark FF FE, then a zero byte after each character, so "K" becomes FF FE 4B
// 00. This holds for ASCII input only. A caller that joins a second piece to a text drops that
// piece's mark with substr(2), since the mark belongs at the start of a file.
std::string Utf16Le(const std::string& ascii) {
  std::string out = "\xFF\xFE";
  for (char c : ascii) {
    out += c;
    out += '\0';
  }
  return out;
}

// Gives the stored bytes of the setting that FindValue picks, terminating zero included, so the
// text "new" must be compared with four bytes. A missing value gives "(none)", which has no such
// zero and so differs from a stored text of the same letters. An empty name asks for the key's
// default value, written @ in the file.
std::string Text(const Document& document, const char* key, const char* name) {
  const regfile::Value* value = document.FindValue(key, name);
  if (value == nullptr) return "(none)";
  return std::string(value->data.narrow_data.begin(),
                     value->data.narrow_data.end());
}

TEST_F(RegDocumentTest, EveryFileReadsBackToItsOwnBytes) {
  // The samples mix line ends (CRLF, LF, a lone CR, none at the end), encodings, and lines that
  // cannot be read as entries. The last one holds an unpaired surrogate, bytes 00 D8, and is built
  // with an explicit length because its zero bytes would otherwise cut the literal short.
  const std::string files[] = {
      "",
      "\r\n",
      "no header at all\nx",
      std::string(kHeader) + "\r\n[HKEY_CURRENT_USER\\K] ; c\r\n@=\"v\"\r\n",
      std::string(kHeader) + "[HKEY_CURRENT_USER\\K]\n\"a\"=hex:01,\\\n  02\n",
      "REGEDIT4\n[HKEY_CURRENT_USER\\K]\n\"a\"=\"1\"",  // no final line end
      std::string(kHeader) + "\"bad\"=\"\xC3(\"\r\n\xFF\r\nlast\r",
      "\xEF\xBB\xBF" + std::string(kHeader) + "[HKEY_CURRENT_USER\\K]\r\n",
      Utf16Le(std::string(kHeader) + "[HKEY_CURRENT_USER\\K]\r\n@=\"v\"\r\n"),
      Utf16Le(std::string(kHeader) + "@=\"v\"\r\n") + "\x00",  // half a unit
      Utf16Le(std::string(kHeader)) + std::string("\x00\xD8\r\0\n\0", 6),
  };
  for (const std::string& bytes : files) {
    // Parse gets no problem list here: a file with faults must still give a document, and the
    // faulty lines must come back byte for byte rather than repaired or dropped.
    EXPECT_EQ(Document::Parse(bytes).Serialise(), bytes);
  }
}

TEST_F(RegDocumentTest, KeepsEveryLineWithItsNumber) {
  // Four lines: the header, the comment, the section and the value, the last without a line end.
  Document document = Document::Parse(
      std::string(kHeader) + "; comment\r\n[HKEY_CURRENT_USER\\K]\r\n@=\"v\"");
  ASSERT_EQ(document.lines().size(), 4u);
  EXPECT_EQ(document.lines()[1].number, 2u);
  EXPECT_EQ(document.lines()[1].text, "; comment");
  EXPECT_EQ(document.lines()[1].end, "\r\n");
  EXPECT_EQ(document.lines()[3].end, "");
  ASSERT_EQ(document.sections().size(), 1u);
  EXPECT_EQ(document.sections()[0].line, 3u);
  EXPECT_EQ(document.sections()[0].key, "HKEY_CURRENT_USER\\K");
  ASSERT_EQ(document.values().size(), 1u);
  EXPECT_EQ(document.values()[0].line, 4u);
  EXPECT_EQ(document.values()[0].section, 0u);
}

TEST_F(RegDocumentTest, ReportsEachProblemWithItsLine) {
  std::string deep = "[HKEY_CURRENT_USER";
  // The <= makes this kMaxKeyDepth + 1 subkeys, one more than the limit allows.
  for (std::size_t i = 0; i <= regfile::kMaxKeyDepth; ++i) deep += "\\k";
  std::vector<Problem> problems;
  Document::Parse(std::string(kHeader) +
                      "[HKEY_CURRENT_USER\\K]\r\n"   // 2
                      "noise\r\n"                    // 3
                      "\"a\"=\"\xC3(\"\r\n"          // 4
                      "\"b\"=hex(1):41,00,42\r\n"    // 5
                      "[HKEY_CURRENT_USER\\K\r\n" +  // 6
                      deep +
                      "]\r\n"                // 7
                      "\"c\"=hex:01,\\\r\n"  // 8
                      "\"d\"=\"1\"\r\n",     // 9
                  &problems);
  // Comparing whole lists checks the order of the problems too, and fails on an extra one. The
  // wording of a message is left free, as long as there is one.
  std::vector<std::pair<std::size_t, ProblemKind>> got;
  for (const Problem& problem : problems) {
    got.emplace_back(problem.line, problem.kind);
    EXPECT_FALSE(problem.message.empty());
  }
  std::vector<std::pair<std::size_t, ProblemKind>> expected = {
      {3, ProblemKind::kUnreadable},  {4, ProblemKind::kBadlyEncoded},
      {5, ProblemKind::kOddTextSize}, {6, ProblemKind::kUnreadable},
      {7, ProblemKind::kTooDeep},     {8, ProblemKind::kUnreadable}};
  EXPECT_EQ(got, expected);

  // The list is reused, so it is emptied to count the next parse alone. A file with entries but no
  // header has one problem; an empty file has none.
  problems.clear();
  Document::Parse("[HKEY_CURRENT_USER\\K]\r\n", &problems);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0].kind, ProblemKind::kNoHeader);
  problems.clear();
  Document::Parse("", &problems);
  EXPECT_TRUE(problems.empty());
}

TEST_F(RegDocumentTest, KeysAtTheDepthLimitAreReadDeeperOnesPassedOver) {
  // The root does not count towards the depth: the root plus kMaxKeyDepth subkeys is still read,
  // and one subkey more is not.
  std::string key = "HKEY_CURRENT_USER";
  for (std::size_t i = 0; i < regfile::kMaxKeyDepth; ++i) key += "\\k";
  std::string deeper = key + "\\k";
  Document document =
      Document::Parse(std::string(kHeader) + "[" + key + "]\r\n@=\"in\"\r\n[" +
                      deeper + "]\r\n@=\"out\"\r\n");
  // Also shows that the line below the passed-over section is not credited to the section before
  // it: a later setting wins, so the value would then read "out".
  EXPECT_EQ(Text(document, key.c_str(), ""), std::string("in\0", 3));
  EXPECT_EQ(Text(document, deeper.c_str(), ""), "(none)");
  EXPECT_FALSE(document.HasKey(deeper));
}

TEST_F(RegDocumentTest, FindsTheSettingThatCounts) {
  // For A\B under HKEY_CURRENT_USER, "n" is set to "1", then to "2" by a section that differs in
  // case and has a trailing backslash. The "n"=- line and the value below the [-...] section come
  // later still but do not count, so "2" is the answer.
  Document document = Document::Parse(
      std::string(kHeader) +
      "[HKEY_CURRENT_USER\\A\\B]\r\n\"n\"=\"1\"\r\n"
      "[HKEY_LOCAL_MACHINE\\A\\B]\r\n\"n\"=\"machine\"\r\n"
      "[hkey_current_user\\a\\b\\]\r\n\"N\"=\"2\"\r\n\"n\"=-\r\n"
      "[-HKEY_CURRENT_USER\\A\\B]\r\n\"n\"=\"deleted\"\r\n"
      "[HKEY_CURRENT_USER\\Gone]\r\n\"x\"=\"1\"\r\n"
      "[-HKEY_CURRENT_USER\\Gone]\r\n");
  EXPECT_EQ(Text(document, "HKEY_CURRENT_USER\\A\\B", "n"),
            std::string("2\0", 2));
  EXPECT_EQ(Text(document, "HKEY_LOCAL_MACHINE\\a\\b", "N"),
            std::string("machine\0", 8));
  // A value is looked up in the named key alone, never in its subkeys. The key A itself exists
  // although no section names it, because A\B implies it; nothing implies A\B\C.
  EXPECT_EQ(Text(document, "HKEY_CURRENT_USER\\A", "n"), "(none)");
  EXPECT_TRUE(document.HasKey("HKEY_CURRENT_USER\\A"));
  EXPECT_TRUE(document.HasKey("HKEY_CURRENT_USER\\a\\B"));
  EXPECT_FALSE(document.HasKey("HKEY_CURRENT_USER\\A\\B\\C"));
  // Deletions change nothing.
  EXPECT_TRUE(document.HasKey("HKEY_CURRENT_USER\\Gone"));
}

struct EditCase {
  const char* what;
  std::string before;
  std::string after;
};

// Each edit: set HKEY_CURRENT_USER\K's "v" to the text "new".
TEST_F(RegDocumentTest, SettingAValueChangesOnlyItsLines) {
  const std::string h = kHeader;
  // Three outcomes are covered. A setting that counts is replaced where it stands, and what
  // follows the value on its line stays. A key that has a section but no such value gets a line
  // after the section's last entry, ahead of trailing blank lines. Otherwise a new section goes at
  // the end, after a blank line. Open byte lists are the exception: a line placed right below one
  // would be swallowed as its continuation, and a blank line would close it.
  const EditCase cases[] = {
      {"replaced in place, comments (its own too) and other lines kept",
       h + "; keep\r\n[HKEY_CURRENT_USER\\K] ; c\r\n\"v\"=\"old\" ; kept\r\n"
           "\"w\"=\"1\"\r\n",
       h + "; keep\r\n[HKEY_CURRENT_USER\\K] ; c\r\n\"v\"=\"new\" ; kept\r\n"
           "\"w\"=\"1\"\r\n"},
      {"a ; inside the old text is no comment; one after a byte list is",
       h + "[HKEY_CURRENT_USER\\K]\r\n\"v\"=\"a;\\\";b\"\r\n"
           "[HKEY_CURRENT_USER\\K]\r\n\"v\"=hex:01,\\\r\n  02\t;two bytes\r\n",
       h + "[HKEY_CURRENT_USER\\K]\r\n\"v\"=\"a;\\\";b\"\r\n"
           "[HKEY_CURRENT_USER\\K]\r\n\"v\"=\"new\"\t;two bytes\r\n"},
      {"the setting that counts is replaced, with its continuation lines",
       h + "[HKEY_CURRENT_USER\\K]\r\n\"V\"=\"first\"\r\n"
           "[HKEY_CURRENT_USER\\k]\r\n\"v\"=hex(1):41,\\\r\n  00\r\n;end\r\n",
       h + "[HKEY_CURRENT_USER\\K]\r\n\"V\"=\"first\"\r\n"
           "[HKEY_CURRENT_USER\\k]\r\n\"v\"=\"new\"\r\n;end\r\n"},
      {"added after the last line of the key's last section",
       h + "[HKEY_CURRENT_USER\\K]\r\n\"a\"=\"1\"\r\n\r\n"
           "[HKEY_CURRENT_USER\\L]\r\n",
       h + "[HKEY_CURRENT_USER\\K]\r\n\"a\"=\"1\"\r\n\"v\"=\"new\"\r\n\r\n"
           "[HKEY_CURRENT_USER\\L]\r\n"},
      {"a new section at the end, with the file's line ends",
       "REGEDIT4\n\n[HKEY_CURRENT_USER\\L]\n\"a\"=\"1\"",
       "REGEDIT4\n\n[HKEY_CURRENT_USER\\L]\n\"a\"=\"1\"\n\n"
       "[HKEY_CURRENT_USER\\K]\n\"v\"=\"new\"\n"},
      {"a deleted section is not the key's", h + "[-HKEY_CURRENT_USER\\K]\r\n",
       h + "[-HKEY_CURRENT_USER\\K]\r\n\r\n[HKEY_CURRENT_USER\\K]\r\n"
           "\"v\"=\"new\"\r\n"},
      {"a byte list left open at the end stays broken off: no blank line "
       "would end it",
       h + "[HKEY_CURRENT_USER\\L]\r\n\"b\"=hex:01,\\",
       h + "[HKEY_CURRENT_USER\\L]\r\n\"b\"=hex:01,\\\r\n"
           "[HKEY_CURRENT_USER\\K]\r\n\"v\"=\"new\"\r\n"},
      {"a byte list left open at the end stays open below an insertion",
       h + "[HKEY_CURRENT_USER\\K]\r\n\"a\"=\"1\"\r\n\"b\"=hex:01,\\",
       h + "[HKEY_CURRENT_USER\\K]\r\n\"a\"=\"1\"\r\n\"v\"=\"new\"\r\n"
           "\"b\"=hex:01,\\"},
      {"a byte list the empty last line ends keeps it right after",
       h + "[HKEY_CURRENT_USER\\L]\r\n\"b\"=hex:01,\\\r\n",
       h + "[HKEY_CURRENT_USER\\L]\r\n\"b\"=hex:01,\\\r\n\r\n"
           "[HKEY_CURRENT_USER\\K]\r\n\"v\"=\"new\"\r\n"},
      // A carriage return alone at the end is completed by a line feed,
      // never replaced: the text before it may end in another one.
      {"a line before any section keeps its text, and is still no value",
       "REGEDIT4\n\"\"=hex:\r\r",
       "REGEDIT4\n\"\"=hex:\r\r\n\n[HKEY_CURRENT_USER\\K]\n\"v\"=\"new\"\n"},
      {"the key's last line keeps its text, comment and all",
       "REGEDIT4\n[HKEY_CURRENT_USER\\K]\n\"a\"=\"1\" ;c\r\r",
       "REGEDIT4\n[HKEY_CURRENT_USER\\K]\n\"a\"=\"1\" ;c\r\r\n"
       "\"v\"=\"new\"\n"},
      {"a byte list a carriage return alone leaves open at the end stays "
       "broken off",
       h + "[HKEY_CURRENT_USER\\L]\r\n\"b\"=hex:01,\\\r",
       h + "[HKEY_CURRENT_USER\\L]\r\n\"b\"=hex:01,\\\r\n"
           "[HKEY_CURRENT_USER\\K]\r\n\"v\"=\"new\"\r\n"},
      {"an empty file becomes a registry file", "",
       h + "\r\n[HKEY_CURRENT_USER\\K]\r\n\"v\"=\"new\"\r\n"},
  };
  // A file without the first line that holds anything but blank lines is
  // not made a registry file: its lines would become entries.
  for (const std::string& text :
       {std::string("@=\"\"\r\n[HKEY_CURRENT_USER\\K]\r\n"),
        std::string("\xFF\xFE[\0K\0]\0\n", 9), std::string("notes\n")}) {
    Document document = Document::Parse(text);
    // The refusal shows in the result, and the text must be exactly what it was, with no half-made
    // edit. The empty file in the table above is the contrast: it is given the header.
    EXPECT_FALSE(document.SetValue("HKEY_CURRENT_USER\\K", "v",
                                   *ValueData::Text("new")));
    EXPECT_EQ(document.Serialise(), text);
  }
  for (const EditCase& c : cases) {
    Document document = Document::Parse(c.before);
    // The result is not checked here, as the text and the look-up below show whether the edit took
    // place.
    document.SetValue("HKEY_CURRENT_USER\\K", "v", *ValueData::Text("new"));
    EXPECT_EQ(document.Serialise(), c.after) << c.what;
    EXPECT_EQ(Text(document, "HKEY_CURRENT_USER\\K", "v"),
              std::string("new\0", 4))
        << c.what;
    // The edited document is the one its text reads as, and holds one
    // value more than before, or the same when one was replaced.
    EXPECT_EQ(Document::Parse(document.Serialise()).values().size(),
              document.values().size())
        << c.what;
    // Counted from a fresh parse, because document already holds the edit. The case with "V" and
    // "v" has two values before and after; the empty file goes from none to one.
    const std::size_t before = Document::Parse(c.before).values().size();
    EXPECT_TRUE(document.values().size() == before ||
                document.values().size() == before + 1)
        << c.what;
  }
}

TEST_F(RegDocumentTest, AUtf16FileStaysUtf16AndItsOtherLinesUntouched) {
  std::string bytes =
      Utf16Le(std::string(kHeader) + "[HKEY_CURRENT_USER\\K]\r\n") +
      std::string("\x00\xD8\r\0\n\0", 6);  // a lone surrogate
  Document document = Document::Parse(bytes);
  // The new line lands between the section heading and the malformed line, in UTF-16 and without a
  // second byte order mark. 42 is written as eight hex digits, 0000002a.
  document.SetValue("HKEY_CURRENT_USER\\K", "v", ValueData::Dword(42));
  std::string expected = Utf16Le(std::string(kHeader) +
                                 "[HKEY_CURRENT_USER\\K]\r\n"
                                 "\"v\"=dword:0000002a\r\n")
                             .substr(0) +
                         std::string("\x00\xD8\r\0\n\0", 6);
  EXPECT_EQ(document.Serialise(), expected);
}

// Half a unit at the end of a UTF-16 file stays the file's last bytes:
// anything after it would be read a byte out of step.
TEST_F(RegDocumentTest, HalfAUnitAtTheEndStaysLast) {
  // Three bytes: an unpaired surrogate and one odd byte. The length 2 is needed because the first
  // byte is zero.
  const std::string half = std::string("\x00\xD8", 2) + "x";
  Document document = Document::Parse(
      Utf16Le(std::string(kHeader) + "[HKEY_CURRENT_USER\\K]\r\n") + half);
  // The key has no section yet, so one would normally go at the very end; here it has to go in
  // before the incomplete last line.
  document.SetValue("HKEY_CURRENT_USER\\L", "v", ValueData::Dword(1));
  const std::string text = document.Serialise();
  EXPECT_TRUE(text.ends_with(half));
  EXPECT_NE(Document::Parse(text).FindValue("HKEY_CURRENT_USER\\L", "v"),
            nullptr);
}

TEST_F(RegDocumentTest, RemovingAValueRemovesEverySettingOfIt) {
  // The key has two sections, with another key's section of the same value name between them. The
  // second setting, "V", runs over two lines, and both must go; the comment and the other key's
  // "v" must stay.
  Document document = Document::Parse(
      std::string(kHeader) +
      "[HKEY_CURRENT_USER\\K]\r\n\"v\"=\"1\"\r\n; keep\r\n"
      "[HKEY_CURRENT_USER\\L]\r\n\"v\"=\"other key\"\r\n"
      "[HKEY_CURRENT_USER\\K]\r\n\"V\"=hex:01,\\\r\n 02\r\n\"w\"=\"2\"");
  EXPECT_TRUE(document.RemoveValue("HKEY_CURRENT_USER\\k", "v"));
  EXPECT_EQ(document.Serialise(),
            std::string(kHeader) +
                "[HKEY_CURRENT_USER\\K]\r\n; keep\r\n"
                "[HKEY_CURRENT_USER\\L]\r\n\"v\"=\"other key\"\r\n"
                "[HKEY_CURRENT_USER\\K]\r\n\"w\"=\"2\"");
  EXPECT_EQ(Text(document, "HKEY_CURRENT_USER\\K", "v"), "(none)");
  // With every setting already gone, a second removal reports that it found nothing.
  EXPECT_FALSE(document.RemoveValue("HKEY_CURRENT_USER\\K", "v"));
  // The last line of a file stays without a line end.
  EXPECT_TRUE(document.RemoveValue("HKEY_CURRENT_USER\\K", "w"));
  // Removing "w" leaves the heading as the last line, and its CRLF goes, since the file had no
  // final line end before.
  EXPECT_TRUE(document.Serialise().ends_with("[HKEY_CURRENT_USER\\K]"));
}

// The line before a removed last line becomes the file's last, without a
// line end, only where that keeps its text: a carriage return that ends its
// text would be read as its line end.
TEST_F(RegDocumentTest, RemovingTheLastLineKeepsTheLineBeforeAsItWas) {
  const std::string lone_surrogate("\x00\xD8", 2);
  // Each kept text ends in CR CR LF: the first CR belongs to the line's text, the other two bytes
  // are its line end. Cutting that line end off would leave the first CR to be read as one. The
  // removed part drops its byte order mark because it is joined to a text that has one.
  const struct {
    const char* what;
    std::string kept;  // the file's lines up to the removed one
    std::string removed;
  } cases[] = {
      {"UTF-8", "REGEDIT4\n[HKEY_CURRENT_USER\\K]\n\"a\"=hex:\r\r\n",
       "\"v\"=\"x\""},
      {"UTF-16", Utf16Le("REGEDIT4\n[HKEY_CURRENT_USER\\K]\n\"a\"=hex:\r\r\n"),
       Utf16Le("\"v\"=\"x\"").substr(2)},
      {"UTF-16, a line not well-formed",
       Utf16Le("REGEDIT4\n[HKEY_CURRENT_USER\\K]\n") + lone_surrogate +
           Utf16Le("\r\r\n").substr(2),
       Utf16Le("\"v\"=\"x\"").substr(2)},
  };
  for (const auto& c : cases) {
    Document document = Document::Parse(c.kept + c.removed);
    ASSERT_TRUE(document.RemoveValue("HKEY_CURRENT_USER\\K", "v")) << c.what;
    // Here the line end stays, unlike after the removal of "w" in the test above.
    EXPECT_EQ(document.Serialise(), c.kept) << c.what;
    const Document reread = Document::Parse(document.Serialise());
    // An assertion that stops the test, because the loop below uses one index for both documents.
    ASSERT_EQ(reread.lines().size(), document.lines().size()) << c.what;
    for (std::size_t i = 0; i < reread.lines().size(); ++i) {
      // Equal line counts would not be enough: a CR taken for a line end leaves the number of
      // lines alone but shortens the text by one character.
      EXPECT_EQ(reread.lines()[i].text, document.lines()[i].text) << c.what;
    }
    EXPECT_EQ(reread.values().size(), document.values().size()) << c.what;
  }
}

}  // namespace
