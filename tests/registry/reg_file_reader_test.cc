// The .reg file reader: headers, encodings, sections, value forms, and the
// lines it passes over.

#include "platform/posix/reg_file_reader.h"

#include <algorithm>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "registry_test.h"

using platform::posix::ReadRegFile;
using platform::posix::RegistryKey;

namespace {

// Feeds .reg text to ReadRegFile and compares the whole key tree it fills with an expected dump,
// so an extra or misplaced key shows as well as a missing one. Read makes a fresh root, runs the
// reader for one hive and prints the tree through Dump, with Hex writing the stored bytes. Line
// forms are rows of a table run through a parameterised test; headers, encodings, depth and the
// choice of hive have tests of their own. Texts are stored as UTF-16LE, so "1" is expected as 31
// 00 00 00.
std::string Hex(const std::vector<BYTE>& bytes) {
  std::string text;
  for (BYTE byte : bytes) {
    // Room for a blank, two hex digits and the terminator. The first byte gets no blank, so two
    // bytes give "01 ff" and an empty list gives "".
    char digits[4];
    std::snprintf(digits, sizeof digits, "%s%02x", text.empty() ? "" : " ",
                  byte);
    text += digits;
  }
  return text;
}

// One line per key below the root, in order, as its path; below it one line
// per value: its name ("@" for the default), type and stored bytes.
void Dump(const RegistryKey& key, const std::string& path, std::string& out) {
  // The root comes with an empty path: it gets no line, yet its values are listed, as the row for
  // the root's own section expects.
  if (!path.empty()) out += path + "\n";
  for (const auto& value : key.values()) {
    std::string name =
        value.name.empty() ? "@" : "\"" + value.narrow_name + "\"";
    // The type is printed in decimal: hex(b) in a file shows as 11.
    out += "  " + name + "=" + std::to_string(value.type) + ":" +
           Hex(value.wide_data) + "\n";
  }
  for (const auto& subkey : key.subkeys()) {
    // Recurses once per level, which the reader's limit of 512 levels keeps shallow.
    Dump(*subkey,
         path.empty() ? subkey->narrow_name()
                      : path + "\\" + subkey->narrow_name(),
         out);
  }
}

std::string Read(const std::string& bytes,
                 std::string_view hive = "HKEY_LOCAL_MACHINE") {
  // The root stands for the hive, whose name therefore does not appear in the dump. When nothing
  // is read the result is "".
  RegistryKey root(u"", "");
  ReadRegFile(bytes, hive, root);
  std::string out;
  Dump(root, "", out);
  return out;
}

// One row of the table. expected is a plain pointer, so text built at run time must outlive the
// test run.
struct Case {
  const char* what;
  std::vector<std::string> lines;  // after the header
  const char* expected;
};

// GoogleTest finds this by its name and prints a row by its description instead of its raw bytes.
void PrintTo(const Case& c, std::ostream* out) { *out << c.what; }

class RegFileReaderTest : public RegistryTest,
                          public ::testing::WithParamInterface<Case> {};

TEST_P(RegFileReaderTest, GivesTheKeysAndValues) {
  EXPECT_EQ(Read(RegText(GetParam().lines)), GetParam().expected)
      << GetParam().what;
}

// A few rules decide many rows. A repeated key or value is matched in any letter case and keeps
// its first place and spelling, with the newest data. A value line that cannot be read costs that
// value and not its neighbours, while an unreadable section also takes the values below it.
// Deletions remove nothing read earlier. The row about long key names must stay last, because
// AllCases fills in its expected text by position.
const Case kCases[] = {
    {"a section makes its key and its ancestors",
     {"[HKEY_LOCAL_MACHINE\\SOFTWARE\\Norvane\\PDF Admin Settings]"},
     "SOFTWARE\nSOFTWARE\\Norvane\nSOFTWARE\\Norvane\\PDF Admin Settings\n"},
    {"the root's own section",
     {"[HKEY_LOCAL_MACHINE]", "\"x\"=dword:00000001"},
     "  \"x\"=4:01 00 00 00\n"},
    {"ancestors in order of first appearance; repeated sections merge in any "
     "letter case",
     {"[HKEY_LOCAL_MACHINE\\B\\Two]", "\"a\"=\"1\"", "[HKEY_LOCAL_MACHINE\\A]",
      "[hkey_local_machine\\b]", "\"b\"=\"2\"", "[HKEY_LOCAL_MACHINE\\b\\two]",
      "\"c\"=\"3\""},
     "B\n  \"b\"=1:32 00 00 00\nB\\Two\n  \"a\"=1:31 00 00 00\n"
     "  \"c\"=1:33 00 00 00\nA\n"},
    {"a repeated value takes the new data and keeps its place and spelling",
     {"[HKEY_LOCAL_MACHINE\\K]", "\"First\"=\"1\"", "\"Second\"=\"2\"",
      "\"FIRST\"=dword:00000009"},
     "K\n  \"First\"=4:09 00 00 00\n  \"Second\"=1:32 00 00 00\n"},
    {"default value; \"\" is the default value too",
     {"[HKEY_LOCAL_MACHINE\\K]", "@=\"0\"", "\"\"=\"1\""},
     "K\n  @=1:31 00 00 00\n"},
    {"empty text keeps its terminator",
     {"[HKEY_LOCAL_MACHINE\\K]", "@=\"\""},
     "K\n  @=1:00 00\n"},
    {"escapes in names and texts",
     {"[HKEY_LOCAL_MACHINE\\K]", "\"a\\\\b \\\"q\\\"\"=\"C:\\\\x \\\"y\\\"\""},
     "K\n  \"a\\b \"q\"\"=1:43 00 3a 00 5c 00 78 00 20 00 22 00 79 00 22 00 "
     "00 00\n"},
    {"non-ASCII text is stored as UTF-16LE",
     {"[HKEY_LOCAL_MACHINE\\K]", "\"n\"=\"\xC3\xA9\xE2\x82\xAC\""},
     "K\n  \"n\"=1:e9 00 ac 20 00 00\n"},
    {"dword with fewer digits and in upper case",
     {"[HKEY_LOCAL_MACHINE\\K]", "\"a\"=dword:2A", "\"b\"=DWORD:ffffffff"},
     "K\n  \"a\"=4:2a 00 00 00\n  \"b\"=4:ff ff ff ff\n"},
    {"hex lists of each type",
     {"[HKEY_LOCAL_MACHINE\\K]", "\"bin\"=hex:01,ff,0A", "\"none\"=hex:",
      "\"exp\"=hex(2):25,00,00,00", "\"multi\"=hex(7):61,00,00,00,00,00",
      "\"q\"=hex(b):01,00,00,00,00,00,00,00", "\"t0\"=hex(0):05"},
     "K\n  \"bin\"=3:01 ff 0a\n  \"none\"=3:\n  \"exp\"=2:25 00 00 00\n"
     "  \"multi\"=7:61 00 00 00 00 00\n"
     "  \"q\"=11:01 00 00 00 00 00 00 00\n  \"t0\"=0:05\n"},
    {"a text list of odd length holds half a unit: the value is not set",
     {"[HKEY_LOCAL_MACHINE\\K]", "\"s\"=hex(1):41,00,42", "@=hex(2):41",
      "\"m\"=hex(7):41,00,00,00,00", "\"even\"=hex(1):41,00"},
     "K\n  \"even\"=1:41 00\n"},
    {"a hex list continues after a trailing \\",
     {"[HKEY_LOCAL_MACHINE\\K]", "\"b\"=hex:01,02,\\", "  03,04,\\", "  05",
      "\"after\"=dword:00000001"},
     "K\n  \"b\"=3:01 02 03 04 05\n  \"after\"=4:01 00 00 00\n"},
    {"a broken continuation drops the value, and the line that broke it is "
     "read on its own",
     {"[HKEY_LOCAL_MACHINE\\K]", "\"b\"=hex:01,02,\\", "\"next\"=\"n\""},
     "K\n  \"next\"=1:6e 00 00 00\n"},
    {"a trailing \\ continues nothing but a hex list",
     {"[HKEY_LOCAL_MACHINE\\K]", "\"s\"=\"x\"\\", "\"d\"=dword:00000001\\",
      "\"ok\"=\"y\""},
     "K\n  \"ok\"=1:79 00 00 00\n"},
    {"comments outside quotes; ';' inside quotes is text",
     {"; a comment", "[HKEY_LOCAL_MACHINE\\K] ; the key",
      "\"a;b\"=\"c;d\" ; the value", "  ; indented comment",
      "\"h\"=hex:01 ; bytes", "\"w\"=dword:00000002;x"},
     "K\n  \"a;b\"=1:63 00 3b 00 64 00 00 00\n  \"h\"=3:01\n"
     "  \"w\"=4:02 00 00 00\n"},
    {"blanks around '=' and before lines",
     {"[HKEY_LOCAL_MACHINE\\K]", "  \"a\" = \"1\"", "\t@\t=\tdword:00000003"},
     "K\n  \"a\"=1:31 00 00 00\n  @=4:03 00 00 00\n"},
    {"a key name may hold ']' and ';'",
     {"[HKEY_LOCAL_MACHINE\\A]B;C] ; comment", "\"x\"=\"1\""},
     "A]B;C\n  \"x\"=1:31 00 00 00\n"},
    {"a trailing \\ in a section names the same key",
     {"[HKEY_LOCAL_MACHINE\\K\\]", "\"x\"=\"1\""},
     "K\n  \"x\"=1:31 00 00 00\n"},
    {"deletions are passed over, and so are the values of a deleted section",
     {"[HKEY_LOCAL_MACHINE\\K]", "\"a\"=\"1\"", "\"a\"=-", "\"b\"=-",
      "[-HKEY_LOCAL_MACHINE\\K]", "\"c\"=\"3\"", "[-HKEY_LOCAL_MACHINE\\Gone]"},
     "K\n  \"a\"=1:31 00 00 00\n"},
    {"another hive's sections and their values are passed over",
     {"[HKEY_CURRENT_USER\\Software\\Norvane\\PDF Settings]",
      "@=\"/home/someone\"", "[HKEY_CLASSES_ROOT\\K]", "\"x\"=\"1\"",
      "[HKEY_LOCAL_MACHINE_X\\K]", "\"y\"=\"1\""},
     ""},
    {"values before the first section are passed over",
     {"\"x\"=\"1\"", "@=\"2\"", "[HKEY_LOCAL_MACHINE\\K]"},
     "K\n"},
    {"lines that cannot be read are passed over, their neighbours are not",
     {"[HKEY_LOCAL_MACHINE\\K]", "\"unknown escape\"=\"a\\nb\"",
      "\"unterminated\"=\"abc", "\"junk after\"=\"a\" b",
      "\"no data\"=", "\"bad dword\"=dword:123456789", "\"bad hex\"=hex:1g",
      "\"bad type\"=hex(2:00", "\"bad form\"=str:x", "noise", "\"ok\"=\"1\""},
     "K\n  \"ok\"=1:31 00 00 00\n"},
    {"a section that cannot be read passes over the values below it",
     {"[HKEY_LOCAL_MACHINE\\K]", "\"a\"=\"1\"", "[HKEY_LOCAL_MACHINE\\X",
      "\"b\"=\"2\"", "[HKEY_LOCAL_MACHINE\\Y\\\\Z]", "\"c\"=\"3\""},
     "K\n  \"a\"=1:31 00 00 00\n"},
    {"a key name longer than the registry allows is a section that cannot "
     "be read",
     {"[HKEY_LOCAL_MACHINE\\" + std::string(256, 'k') + "]", "\"a\"=\"1\"",
      "[HKEY_LOCAL_MACHINE\\" + std::string(255, 'k') + "]"},
     ""},  // filled in below
};

std::vector<Case> AllCases() {
  std::vector<Case> cases(std::begin(kCases), std::end(kCases));
  // Static, so that the pointer taken below stays valid after this returns. The key of 255
  // characters is made; the one of 256 is not, and neither is the value below it.
  static const std::string longest = std::string(255, 'k') + "\n";
  cases.back().expected = longest.c_str();
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Lines, RegFileReaderTest,
                         ::testing::ValuesIn(AllCases()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           // GoogleTest allows letters, digits and underscores in these names,
                           // which the descriptions do not keep to, so the index serves: Case0,
                           // Case1 and so on.
                           return "Case" + std::to_string(info.index);
                         });

TEST_F(RegistryTest, ReaderTakesEitherHeaderAndNothingElse) {
  // Starts with a line end that closes the header line put before it. On its own it makes the
  // first line blank, which is no header.
  const std::string body = "\r\n[HKEY_LOCAL_MACHINE\\K]\r\n\"a\"=\"1\"\r\n";
  const char* kept = "K\n  \"a\"=1:31 00 00 00\n";
  EXPECT_EQ(Read("Windows Registry Editor Version 5.00" + body), kept);
  EXPECT_EQ(Read("Windows Registry Editor Version 5.00  " + body), kept);
  EXPECT_EQ(Read("REGEDIT4" + body), kept);
  EXPECT_EQ(Read("Windows Registry Editor Version 4.00" + body), "");
  // The header is matched with its letter case, unlike key names and value names.
  EXPECT_EQ(Read("windows registry editor version 5.00" + body), "");
  EXPECT_EQ(Read(body), "");
  EXPECT_EQ(Read(""), "");
}

TEST_F(RegistryTest, ReaderTakesUtf8WithOrWithoutMarkAndUtf16LeWithMark) {
  const std::string text = RegText({"[HKEY_LOCAL_MACHINE\\Cl\xC3\xA9]",
                                    "\"\xE2\x82\xAC\"=\"\xF0\x9F\x98\x80\""});
  // The data is U+1F600, above FFFF, so it is stored as the surrogate pair D83D DE00, low byte
  // first. Names are printed in UTF-8.
  const char* expected = "Cl\xC3\xA9\n  \"\xE2\x82\xAC\"=1:3d d8 00 de 00 00\n";
  EXPECT_EQ(Read(text), expected);
  EXPECT_EQ(Read("\xEF\xBB\xBF" + text), expected);
  EXPECT_EQ(Read(Utf16LeWithMark(text)), expected);
  // Line feeds alone end lines as well as CR LF.
  std::string lf_only;
  for (char c : text) {
    if (c != '\r') lf_only += c;
  }
  EXPECT_EQ(Read(lf_only), expected);
  EXPECT_EQ(Read(Utf16LeWithMark(lf_only)), expected);
  // Without its mark UTF-16LE is no registry file.
  EXPECT_EQ(Read(Utf16LeWithMark(text).substr(2)), "");
}

TEST_F(RegistryTest, ReaderPassesOverLinesBadlyEncodedAndKeepsTheRest) {
  // A broken UTF-8 sequence, and in UTF-16 a lone surrogate.
  std::string utf8 =
      RegText({"[HKEY_LOCAL_MACHINE\\K]", "\"a\"=\"\xC3(\"", "\"b\"=\"1\""});
  EXPECT_EQ(Read(utf8), "K\n  \"b\"=1:31 00 00 00\n");
  std::string utf16 = Utf16LeWithMark(
      RegText({"[HKEY_LOCAL_MACHINE\\K]", "\"a\"=\"X\"", "\"b\"=\"1\""}));
  std::size_t x = utf16.find(std::string("X\0", 2));
  ASSERT_NE(x, std::string::npos);
  // Same length as what it replaces, so the units after it keep their alignment.
  utf16.replace(x, 2, std::string("\x00\xD8", 2));  // U+D800 alone
  EXPECT_EQ(Read(utf16), "K\n  \"b\"=1:31 00 00 00\n");
  // Half a unit at the end spoils only the last line.
  std::string odd =
      Utf16LeWithMark(RegText({"[HKEY_LOCAL_MACHINE\\K]", "\"b\"=\"1\""})) +
      "\"";
  // The stray byte comes after the final line end, so it is a last line of its own and b is
  // unharmed.
  EXPECT_EQ(Read(odd), "K\n  \"b\"=1:31 00 00 00\n");
}

TEST_F(RegistryTest, ReaderTakesTheTextListsOfRegedit4As8BitText) {
  std::string text =
      "REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\K]\r\n"
      "\"e\"=hex(2):25,41,25,00\r\n\"s\"=\"x\"\r\n\"b\"=hex:41,00,42\r\n"
      "\"u\"=hex(1):c3,a9,00\r\n\"bad\"=hex(1):c3,00\r\n";
  // The list 25,41,25,00 is read as the 8-bit text %A% with its zero and widened to eight bytes;
  // c3,a9 becomes the one unit e9 00. c3,00 is not UTF-8, so that value is dropped, while the
  // plain hex list keeps its three bytes.
  EXPECT_EQ(Read(text),
            "K\n  \"e\"=2:25 00 41 00 25 00 00 00\n  \"s\"=1:78 00 00 00\n"
            "  \"b\"=3:41 00 42\n  \"u\"=1:e9 00 00 00\n");
}

TEST_F(RegistryTest, ReaderDropsAValueWhoseListEndsWithTheFile) {
  std::string text =
      RegText({"[HKEY_LOCAL_MACHINE\\K]", "\"a\"=\"1\""}) + "\"b\"=hex:01,\\";
  // The trailing backslash promises another line and none comes, so b is dropped rather than
  // stored cut short.
  EXPECT_EQ(Read(text), "K\n  \"a\"=1:31 00 00 00\n");
  // An empty line after the "\" ends the list.
  EXPECT_EQ(Read(text + "\r\n"), "K\n  \"a\"=1:31 00 00 00\n  \"b\"=3:01\n");
}

TEST_F(RegistryTest, ReaderPassesOverKeysDeeperThan512Levels) {
  std::string key = "HKEY_LOCAL_MACHINE";
  // Builds exactly 512 levels below the hive; the section with one more \k is the first that is
  // too deep.
  for (int level = 1; level <= 512; ++level) key += "\\k";
  std::string read = Read(RegText(
      {"[" + key + "\\k]", "@=\"deep\"", "[" + key + "]", "@=\"kept\""}));
  // 512 keys, one a line, and the deepest one's value.
  EXPECT_EQ(std::count(read.begin(), read.end(), '\n'), 513);
  // The bytes spell "kept"; the value of the section one level deeper must not turn up here.
  EXPECT_TRUE(read.ends_with("k\n  @=1:6b 00 65 00 70 00 74 00 00 00\n"));
  // Far deeper: read and destroyed without a depth of their own.
  std::string deepest = "[HKEY_LOCAL_MACHINE";
  // A depth at which a reader or destructor that calls itself once per level could run out of
  // stack.
  for (int level = 0; level < 300000; ++level) deepest += "\\k";
  EXPECT_EQ(Read(RegText({deepest + "]", "@=\"x\""})), "");
}

TEST_F(RegistryTest, ReaderReadsOnlyTheHiveItIsAskedFor) {
  std::string text = RegText({"[HKEY_LOCAL_MACHINE\\M]", "\"m\"=\"1\"",
                              "[HKEY_CURRENT_USER\\U]", "\"u\"=\"2\""});
  // Both hives are in one text, so M and U would both turn up if the hive name were not compared.
  EXPECT_EQ(Read(text, "HKEY_LOCAL_MACHINE"), "M\n  \"m\"=1:31 00 00 00\n");
  EXPECT_EQ(Read(text, "HKEY_CURRENT_USER"), "U\n  \"u\"=1:32 00 00 00\n");
}

}  // namespace
