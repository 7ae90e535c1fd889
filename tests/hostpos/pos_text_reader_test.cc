// CreateFromText: every element of the text syntax, its errors and their
// messages, and what is left behind when a text fails.
#include <string>

#include "hostpos/pos_test.h"

namespace {

using hostpos::Describe;
using hostpos::Held;

// Turns texts into POS objects with CreateFromText and compares either a printed description of
// the result or the error message with what is expected. Most tests are tables or generated texts
// run through one helper, which also checks the message place, the reference count and that a
// failed text leaves no container alive. That last check counts all live containers, so the helper
// must be called while the test holds no POS object. The remaining tests call the procedure
// directly, to look at the lifetime of messages and at the objects a result keeps.
class PosTextReaderTest : public PosTest {
 protected:
  // The description of what the text reads as, or "error: <message>".
  std::string ReadBack(const std::string& text) {
    // A non-null start value proves that a success really sets the place to null and does not just
    // leave it alone.
    const char* message = "stale";
    POSObject object = api.statics.CreateFromText(text.c_str(), &message);
    if (object == nullptr) {
      EXPECT_NE(message, nullptr);
      EXPECT_EQ(pdfhost::Live().containers, 0u) << "left behind by " << text;
      // Building a string from a null pointer is undefined, so a missing message becomes an empty
      // one; the check above has already recorded the failure.
      return std::string("error: ") + (message != nullptr ? message : "");
    }
    EXPECT_EQ(message, nullptr);
    EXPECT_EQ(hostpos::RefCount(api, object), 0);
    // The object comes without a reference. The holder frees it on return, after the description
    // has been built.
    Held held = Hold(object);
    return Describe(api, object);
  }
};

// For failing texts, expected holds the message alone; the test puts "error: " in front.
struct Case {
  const char* text;
  const char* expected;
};

TEST_F(PosTextReaderTest, ReadsEveryElementOfTheSyntax) {
  // In a description, string values stand in quotes and keys do not. An empty key therefore shows
  // as nothing between two blanks, as in "1  2". Numbers are printed as the double holds them, so
  // 12345678901234567890 comes back as 12345678901234567168, the nearest double.
  const Case cases[] = {
      // Dictionaries, separators and keys.
      {"<>", "<>"},
      {"< \t\r\n>", "<>"},
      {"<a 1 b (x y)>", "<a 1 b 'x y'>"},
      {"\r\n <a 1>\t\r\n ", "<a 1>"},
      {"<\r\n  a\t\t1\r\n  b 2\n>", "<a 1 b 2>"},
      {"<(key with blanks) 1 () 2>", "<key with blanks 1  2>"},
      {"<a 1 b 2 a 3>", "<a 3 b 2>"},  // last value, first place
      {"<a<b 1>c[1 2]d(x)e 3>", "<a <b 1> c [1 2] d 'x' e 3>"},
      {"<min 0 max 100>", "<min 0 max 100>"},
      {"<(x)y (k)1>", "<x 'y' k 1>"},
      // Arrays.
      {"[]", "[]"},
      {"[ Coord Coord]", "['Coord' 'Coord']"},
      {"[[1][2]<>()]", "[[1] [2] <> '']"},
      // Parenthesised strings hold anything but ")".
      {"()", "''"},
      {"(PDFX1a:2001)", "'PDFX1a:2001'"},
      {"( a(b <[c]> )", "' a(b <[c]> '"},
      {"(\tx\r\n)", "'\tx\r\n'"},
      // Numbers: optional "-", digits, optional "." with digits.
      {"0", "0"},
      {"-0", "-0"},
      {"007", "7"},
      {"150", "150"},
      {"-1", "-1"},
      {"1.5", "1.5"},
      {"-32768.25", "-32768.25"},
      {"0.8504", "0.8504"},
      {"2147483647", "2147483647"},
      {"12345678901234567890", "12345678901234567168"},
      // Every other word is a string.
      {"true", "'true'"},
      {"false", "'false'"},
      {".5", "'.5'"},
      {"1.", "'1.'"},
      {"1e3", "'1e3'"},
      {"+1", "'+1'"},
      {"-", "'-'"},
      {"-.5", "'-.5'"},
      {"1.2.3", "'1.2.3'"},
      {"1-2", "'1-2'"},
      {"0x1F", "'0x1F'"},
      {"a:b/c", "'a:b/c'"},
      {"\f", "'\f'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ReadBack(c.text), c.expected);
  }
}

TEST_F(PosTextReaderTest, NumbersTooLongForADoubleStayNumbers) {
  // A 1 with 400 zeros is far above the largest double, about 1.8e308, and becomes an infinity. It
  // must not fall back to being a string, as other unfit words do.
  EXPECT_EQ(ReadBack("1" + std::string(400, '0')), "inf");
  EXPECT_EQ(ReadBack("-1" + std::string(400, '0') + ".5"), "-inf");
  // The value is 1e-401, far below the smallest double above zero, so it reads as 0. The next line
  // shows that the sign outlives this.
  EXPECT_EQ(ReadBack("0." + std::string(400, '0') + "1"), "0");
  EXPECT_EQ(ReadBack("-0." + std::string(400, '0') + "1"), "-0");
}

TEST_F(PosTextReaderTest, ReadsASchemaText) {
  // Mixes tabs, blanks, bare words and parenthesised strings. One dictionary names category twice
  // with the same value, so the description shows it once, in its first place.
  const char* schema =
      "<PositiveInt\t<category int minexcl 0 > "
      "Rect\t\t<category array membertype [ Coord Coord Coord Coord] > "
      "DCTEncodeDictParams\t<category dict required <QFactor real> "
      "category dict optional <Columns NonNegativeInt Blend real> > "
      "CheckComplianceParams\t<category string oneof [None (PDFX1a:2001) "
      "(PDFX3:2002)]> "
      "PDFXRegistryName\t(http://www.color.org/) >";
  EXPECT_EQ(ReadBack(schema),
            "<PositiveInt <category 'int' minexcl 0> "
            "Rect <category 'array' membertype "
            "['Coord' 'Coord' 'Coord' 'Coord']> "
            "DCTEncodeDictParams <category 'dict' required <QFactor 'real'> "
            "optional <Columns 'NonNegativeInt' Blend 'real'>> "
            "CheckComplianceParams <category 'string' oneof "
            "['None' 'PDFX1a:2001' 'PDFX3:2002']> "
            "PDFXRegistryName 'http://www.color.org/'>");
}

TEST_F(PosTextReaderTest, ReportsWhatIsWrongAndWhere) {
  // Offsets count bytes from 0. An unclosed bracket is reported at its opener, not at the end of
  // the text: in "<a [1 <b 2>" the inner dictionary is closed, so the '[' at 3 is named. A missing
  // value is reported where it should have begun, at the '>' at 6 in "<a 1 b>".
  const Case cases[] = {
      {"", "unexpected end of text at offset 0"},
      {" \r\n", "unexpected end of text at offset 3"},
      {")", "unexpected ')' at offset 0"},
      {"]", "unexpected ']' at offset 0"},
      {">", "unexpected '>' at offset 0"},
      {"<Key1 1 Key2 [2 3)>", "unexpected ')' at offset 17"},
      {"<a 1>)", "unexpected ')' at offset 5"},
      {"<a 1> <b 2>", "unexpected text after the value at offset 6"},
      {"(x)y", "unexpected text after the value at offset 3"},
      {"<a 1", "missing '>' for the '<' at offset 0"},
      {"<a <b 1>", "missing '>' for the '<' at offset 0"},
      {"<a", "missing value at offset 2"},
      {"<a 1 b>", "missing value at offset 6"},
      {"[1 2", "missing ']' for the '[' at offset 0"},
      {"<a [1 <b 2>", "missing ']' for the '[' at offset 3"},
      {"(abc", "missing ')' for the '(' at offset 0"},
      {"<a (x>", "missing ')' for the '(' at offset 3"},
      {"<(x 1>", "missing ')' for the '(' at offset 1"},
      {"<<a 1> 2>", "expected a key at offset 1"},
      {"<[1] 2>", "expected a key at offset 1"},
      {"<) 1>", "unexpected ')' at offset 1"},
      {"<] 1>", "unexpected ']' at offset 1"},
      {"<a ]>", "unexpected ']' at offset 3"},
      {"<a )>", "unexpected ')' at offset 3"},
      {"[1 >]", "unexpected '>' at offset 3"},
      {"<x <y [1 2 ) ]>>", "unexpected ')' at offset 11"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ReadBack(c.text), std::string("error: ") + c.expected);
  }
}

TEST_F(PosTextReaderTest, NestingIsLimitedTo256Levels) {
  std::string arrays256 = std::string(256, '[') + std::string(256, ']');
  EXPECT_EQ(ReadBack(arrays256).substr(0, 4), "[[[[");
  // One more bracket in front makes 257 openers, and the last of them stands at offset 256.
  EXPECT_EQ(ReadBack("[" + arrays256 + "]"),
            "error: nesting deeper than 256 levels at offset 256");

  std::string dicts;
  // Each level takes two characters, the '<' and its key. With a '[' in front, opener number i
  // stands at 1 + 2 * i, so the last one, with i = 255, stands at 511.
  for (int i = 0; i < 256; ++i) dicts += "<k";
  dicts += " 1" + std::string(256, '>');
  EXPECT_EQ(ReadBack(dicts).substr(0, 4), "<k <");
  EXPECT_EQ(ReadBack("[" + dicts + "]"),
            "error: nesting deeper than 256 levels at offset 511");

  // A hostile text far deeper than the limit fails just the same.
  EXPECT_EQ(ReadBack(std::string(100000, '[')),
            "error: nesting deeper than 256 levels at offset 256");
}

TEST_F(PosTextReaderTest, MessagePlaceRules) {
  // A null message place is fine either way.
  Held ok = Hold(api.statics.CreateFromText("<a 1>", nullptr));
  EXPECT_NE(ok.get(), nullptr);
  // A failure with nowhere to put its message must still just return null.
  EXPECT_EQ(api.statics.CreateFromText("<a", nullptr), nullptr);

  // The message of a failure stays readable until the next call.
  const char* message = nullptr;
  EXPECT_EQ(api.statics.CreateFromText("[1 )", &message), nullptr);
  ASSERT_NE(message, nullptr);
  // A call to another POS procedure in between must not disturb the message.
  Held unrelated = Hold(api.dict.NewPOSDict());
  EXPECT_STREQ(message, "unexpected ')' at offset 3");

  // The next success clears the place.
  Held next = Hold(api.statics.CreateFromText("1", &message));
  EXPECT_EQ(message, nullptr);

  // A null text is a failure of its own, and its message carries no offset.
  EXPECT_EQ(api.statics.CreateFromText(nullptr, &message), nullptr);
  EXPECT_STREQ(message, "no text");
}

TEST_F(PosTextReaderTest, EveryPrefixOfATextFailsCleanlyOrReads) {
  const std::string text =
      "<Rect <category array membertype [Coord Coord]> "
      "Name (PDFX3:2002) Level -1.5 Empty () List [[1] <a b>] >";
  // The loop includes the full length, the one round that must read. Every shorter piece is either
  // empty or leaves the first '<' open, so it must fail, and the helper checks each time that the
  // half-built objects are gone.
  for (std::size_t length = 0; length <= text.size(); ++length) {
    SCOPED_TRACE(length);
    std::string result = ReadBack(text.substr(0, length));
    EXPECT_EQ(result.starts_with("error: "), length < text.size()) << result;
  }
}

TEST_F(PosTextReaderTest, TheResultHoldsOnlyWhatItsKeysAndValuesNeed) {
  Held dict = Hold(api.statics.CreateFromText("<a 1 b [x] a 2>", nullptr));
  // Counted while the dictionary is still held, so a replaced value that lived on until the
  // dictionary's end would show up here.
  pdfhost::LiveCounts live = pdfhost::Live();
  EXPECT_EQ(live.atoms, 2u);  // the keys "a" and "b"
  EXPECT_EQ(live.containersByType["POSDict"], 1u);
  EXPECT_EQ(live.containersByType["POSNumber"], 1u);  // 1 was replaced
  EXPECT_EQ(live.containersByType["POSArray"], 1u);
  // The one string is the x inside the array; the keys are atoms and add no string objects.
  EXPECT_EQ(live.containersByType["POSString"], 1u);
}

}  // namespace
