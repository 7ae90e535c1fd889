// The reader on whole texts: the layout around the settings dictionary, the
// tail kept as KalderData, every value kind and the entries that are
// dropped, each compared with a dictionary built by hand; and the texts that
// fail, with their error numbers and exact messages.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "binding/errors.h"
#include "joboptions/pdfsettings_parser.h"
#include "joboptions_test.h"
#include "pos/pos_dict.h"

namespace {

using namespace KOB_T_NMT;
using namespace std::string_literals;

// Goes with error number 6. ExpectFails compares the whole message, so its exact spelling is part
// of what is tested, as it is for kUnknownType and number 7.
constexpr const char* kInvalid =
    "Joboptions_To_CPOSDict joboptions file is invalid";
constexpr const char* kUnknownType = "GetValue for joboptions is unknow type";

// The expected dictionary is a function, so its host objects are made only when ExpectReads runs
// the case and are released when it returns.
struct ReadCase {
  std::string text;
  std::function<CPOSDict()> expected;
};

void ExpectReads(const ReadCase& c) {
  SCOPED_TRACE("text: '" + c.text + "'");
  CPOSDict expected = c.expected();
  CPOSDict actual = ReadText(c.text);
  EXPECT_TRUE(actual.IsEqual(expected))
      << "read " << Describe(actual) << "\nwanted " << Describe(expected);
}

// Nothing follows the operator, so the dictionary read from this text has no KalderData entry
// unless the entries give one.
std::string Settings(const std::string& entries) {
  return "<< " + entries + " >> setkalderparams";
}

class ReaderCasesTest : public JoboptionsTest {};

// Whitespace and comments may stand before the dictionary, before the operator and after it. A
// text with nothing else in it reads as an empty dictionary, and so does one whose first byte is
// NUL, whatever follows. The s suffix keeps such a NUL, which would otherwise end the string
// literal early.
TEST_F(ReaderCasesTest, TheLayoutAroundTheSettingsDictionary) {
  const ReadCase cases[] = {
      {"", [] { return Dict({}); }},
      {" \t\r\n% only a comment\r\n\r% and one at the end",
       [] { return Dict({}); }},
      {"\0<< /A 1 >> setkalderparams"s, [] { return Dict({}); }},
      {"<< >> setkalderparams", [] { return Dict({}); }},
      {"<<>>setkalderparams", [] { return Dict({}); }},
      {"<< /A 1 >> setkalderparams",
       [] {
         return Dict({{"A", Num(1)}});
       }},
      {"% header\r\n%% more\n \t<< /A 1 >> setkalderparams",
       [] {
         return Dict({{"A", Num(1)}});
       }},
      {"<< /A 1 >> % before the operator\r\n setkalderparams",
       [] {
         return Dict({{"A", Num(1)}});
       }},
      {"<< /A 1 >> setkalderparams \r\n\t",
       [] {
         return Dict({{"A", Num(1)}});
       }},
  };
  for (const ReadCase& c : cases) ExpectReads(c);
}

// Whitespace and a comment right after the operator are skipped. From the first other byte on,
// everything is kept, including later comments, trailing whitespace and NUL bytes.
TEST_F(ReaderCasesTest, TheTailAfterTheOperatorIsKeptByteForByte) {
  const ReadCase cases[] = {
      {"<< /A 1 >> setkalderparams\r\n<<\r\n>> setpagedevice\r\n",
       [] {
         return Dict(
             {{"A", Num(1)},
              {"KalderData", Bin("KalderData", "<<\r\n>> setpagedevice\r\n")}});
       }},
      {"<<\r\n>> setkalderparams\r\n<< /Names [/x (y)] >> setpagedevice",
       [] {
         return Dict(
             {{"KalderData",
               Bin("KalderData", "<< /Names [/x (y)] >> setpagedevice")}});
       }},
      {"<< >> setkalderparams % skipped\r\n  tail % kept\r\n \t",
       [] {
         return Dict({{"KalderData", Bin("KalderData", "tail % kept\r\n \t")}});
       }},
      {"<< >> setkalderparamsX",
       [] {
         // The operator needs no separator after it: the X that touches it is already the tail.
         return Dict({{"KalderData", Bin("KalderData", "X")}});
       }},
      {"<< >> setkalderparams \0tail\0\0"s,
       [] {
         return Dict({{"KalderData", Bin("KalderData", "\0tail\0\0"s)}});
       }},
      {"<< /KalderData 1 >> setkalderparams tail",
       [] {
         // The tail replaces an entry of the same name given in the dictionary.
         return Dict({{"KalderData", Bin("KalderData", "tail")}});
       }},
  };
  for (const ReadCase& c : cases) ExpectReads(c);
}

// A name may have up to 255 bytes, and these cases use the full length for a key and for a value.
// Vertical tab and bytes from 0x80 up belong to the name.
TEST_F(ReaderCasesTest, NamesAndKeys) {
  const std::string key255(255, 'k');
  const std::string name255(255, 'n');
  const ReadCase cases[] = {
      {Settings("/Binding /Left /Optimize /true"),
       [] {
         return Dict({{"Binding", Str("Left")}, {"Optimize", Str("true")}});
       }},
      {Settings("/A/B/C/D"),
       [] {
         return Dict({{"A", Str("B")}, {"C", Str("D")}});
       }},
      {Settings("/Key(x)"),
       [] {
         return Dict({{"Key", Literal("x")}});
       }},
      {Settings("/A /("),
       [] {
         // A delimiter directly after the slash is taken as the name, so this parenthesis opens no
         // string.
         return Dict({{"A", Str("(")}});
       }},
      {Settings("/( 1 /) 2 //x 3"),
       [] {
         return Dict({{"(", Num(1)}, {")", Num(2)}, {"/x", Num(3)}});
       }},
      {Settings("/A /b\vc\x80\xff"),
       [] {
         return Dict({{"A", Str("b\vc\x80\xff")}});
       }},
      {Settings("/" + key255 + " /" + name255),
       [&] {
         return Dict({{key255.c_str(), Str(name255.c_str())}});
       }},
      {Settings("/A 1 /A 2"),
       [] {
         // A key given twice keeps its last value.
         return Dict({{"A", Num(2)}});
       }},
      {Settings("/A 1 junk ] /B 2"),
       [] {
         // After a value the search for the next key passes over anything up to a slash, here
         // "junk ]".
         return Dict({{"A", Num(1)}, {"B", Num(2)}});
       }},
      {Settings("% /X 1\r /A % c\n 1"),
       [] {
         return Dict({{"A", Num(1)}});
       }},
  };
  for (const ReadCase& c : cases) ExpectReads(c);
}

// Neither kind of string is decoded: the value is the bytes between the delimiters, with
// backslashes, line breaks and spaces as they stand. A hex string runs to the first ">", and its
// content need not be hex digits.
TEST_F(ReaderCasesTest, LiteralAndHexStringsKeepTheirSourceBytes) {
  const ReadCase cases[] = {
      {Settings("/A (a\\)b)"),
       [] {
         return Dict({{"A", Literal("a\\)b")}});
       }},
      {Settings("/A (a\\\\)"),
       [] {
         // The second backslash is itself escaped, so the parenthesis after it closes the string.
         return Dict({{"A", Literal("a\\\\")}});
       }},
      {Settings("/A (\\))"),
       [] {
         return Dict({{"A", Literal("\\)")}});
       }},
      {Settings("/A (a(b)c) /B 1"),
       [] {
         // Parentheses do not nest. The first unescaped ")" ends the string at "a(b", and the
         // remaining "c)" is passed over on the way to /B.
         return Dict({{"A", Literal("a(b")}, {"B", Num(1)}});
       }},
      {Settings("/A ()"),
       [] {
         return Dict({{"A", Literal("")}});
       }},
      {Settings("/A (\r\n%not a comment\\n)"),
       [] {
         return Dict({{"A", Literal("\r\n%not a comment\\n")}});
       }},
      {Settings("/A <FEFF0041>"),
       [] {
         return Dict({{"A", Hex("FEFF0041")}});
       }},
      {Settings("/A <>"),
       [] {
         return Dict({{"A", Hex("")}});
       }},
      {Settings("/A <FE FF\r\n00 41>"),
       [] {
         return Dict({{"A", Hex("FE FF\r\n00 41")}});
       }},
      {Settings("/A <x(y)z>"),
       [] {
         return Dict({{"A", Hex("x(y)z")}});
       }},
  };
  for (const ReadCase& c : cases) ExpectReads(c);
}

// A boolean is stored as a string, so true and /true read alike. Only the word's own letters are
// consumed: the X of "trueX" is left to the key search, and "falsefalse" in an array makes two
// items.
TEST_F(ReaderCasesTest, Booleans) {
  const ReadCase cases[] = {
      {Settings("/A true /B false"),
       [] {
         return Dict({{"A", Str("true")}, {"B", Str("false")}});
       }},
      {Settings("/A trueX /B 1"),
       [] {
         return Dict({{"A", Str("true")}, {"B", Num(1)}});
       }},
      {Settings("/A [falsefalse]"),
       [] {
         return Dict({{"A", Arr({Str("false"), Str("false")})}});
       }},
  };
  for (const ReadCase& c : cases) ExpectReads(c);
}

// A token without a point is an integer in C notation, so 010 is 8 and 0x1F is 31, and it is
// clamped to the 32-bit range. With a point it is a decimal real: 010.5 is 10.5, and 0x1.8 stops
// at the x and gives 0. An exponent counts only after a point, so 1e3 is 1 but 1.5e3 is 1500.
TEST_F(ReaderCasesTest, Numbers) {
  struct NumberCase {
    const char* token;
    double value;
  };
  const NumberCase cases[] = {
      {"10", 10},
      {"-3", -3},
      {"0", 0},
      {"-0", 0},
      {"-00", 0},
      {"-0x", 0},
      {"-0.0", -0.0},
      {"-0.0e5", -0.0},
      {"1.5", 1.5},
      {"-0.25", -0.25},
      {"010", 8},
      {"0777", 511},
      {"0x1F", 31},
      {"0X1f", 31},
      {"-0x10", -16},
      {"08", 0},
      {"0x", 0},
      {"0xg", 0},
      {"2147483647", 2147483647},
      {"2147483648", 2147483647},
      {"99999999999999999999999", 2147483647},
      {"0x7FFFFFFFFFFF", 2147483647},
      {"-2147483648", -2147483648.0},
      {"-2147483649", -2147483648.0},
      {"1e3", 1},
      {"1(x)", 1},
      {"1.", 1},
      {"-.5", -0.5},
      {"010.5", 10.5},
      {"1.5e3", 1500},
      {"1.5E+2", 150},
      {"2.5e-1", 0.25},
      {"2.5e", 2.5},
      {"2.5e+", 2.5},
      {"1.5.5", 1.5},
      {"0x1.8", 0},
      {"1,5", 1},
      {"0.000001", 0.000001},
      {"0.1", 0.1},
      // Beyond the double's range: the infinity of its sign, as IEEE
      // rounding gives it; up to half a unit above the largest double
      // rounds down to it.
      {"1.0e400", std::numeric_limits<double>::infinity()},
      {"-1.0e999", -std::numeric_limits<double>::infinity()},
      {"1.7976931348623158e308", DBL_MAX},
      {"1.797693134862315808e308", std::numeric_limits<double>::infinity()},
      {"1.0e-400", 0},
      {"0.0000e99999999999999999999", 0},
      {"-", 0},
      {"-.", 0},
      {"-x", 0},
      {"-e5.", 0},
  };
  for (const NumberCase& c : cases) {
    SCOPED_TRACE(c.token);
    // An exception is recorded for its own token, so the remaining tokens still run.
    try {
      CPOSDict settings = ReadText(Settings("/A "s + c.token + " /Z 1"));
      // EXPECT_EQ finds -0.0 equal to 0, so the sign needs its own check.
      EXPECT_EQ(NumberAt(settings, "A"), c.value);
      // An integer zero reads as +0 whatever its sign; a real keeps it.
      EXPECT_EQ(std::signbit(NumberAt(settings, "A")), std::signbit(c.value));
      // The entry after the number must survive whatever the conversion left unread, such as the
      // "e3" of 1e3.
      EXPECT_EQ(NumberAt(settings, "Z"), 1);
    } catch (const std::exception& e) {
      ADD_FAILURE() << e.what();
    }
  }
}

// This is the smallest positive double, which a conversion that flushes subnormals would read as
// 0.
TEST_F(ReaderCasesTest, ASubnormalRealIsReadAsTheNearestDouble) {
  CPOSDict settings = ReadText(Settings("/A 4.9406564584124654e-324"));
  EXPECT_EQ(NumberAt(settings, "A"), DBL_TRUE_MIN);
}

// What a number leaves unread starts the next token, which shows best in arrays, where nothing is
// passed over. A lone minus is consumed and gives 0.
TEST_F(ReaderCasesTest, ANumberConsumesOnlyWhatItsConversionTakes) {
  const ReadCase cases[] = {
      {Settings("/A 1/B 2"),
       [] {
         return Dict({{"A", Num(1)}, {"B", Num(2)}});
       }},
      {Settings("/A -/B 2"),
       [] {
         return Dict({{"A", Num(0)}, {"B", Num(2)}});
       }},
      {Settings("/A [-]"),
       [] {
         return Dict({{"A", Arr({Num(0)})}});
       }},
      {Settings("/A [- - -]"),
       [] {
         return Dict({{"A", Arr({Num(0), Num(0), Num(0)})}});
       }},
      {Settings("/A [1-1-2]"),
       [] {
         // Each minus ends the number before it and begins the next one.
         return Dict({{"A", Arr({Num(1), Num(-1), Num(-2)})}});
       }},
      {Settings("/A [1.]"),
       [] {
         // The point is consumed with the 1. Left behind, it would start no value and fail the
         // read.
         return Dict({{"A", Arr({Num(1)})}});
       }},
      {Settings("/A [08]"),
       [] {
         // Octal conversion stops before the 8, which then reads as a number of its own.
         return Dict({{"A", Arr({Num(0), Num(8)})}});
       }},
      {Settings("/A [1 2]/B 3"),
       [] {
         return Dict({{"A", Arr({Num(1), Num(2)})}, {"B", Num(3)}});
       }},
  };
  for (const ReadCase& c : cases) ExpectReads(c);
}

// Values need no space between them, and each may nest in the others. In ">>>>" the first pair
// closes the inner dictionary and the second pair the outer one.
TEST_F(ReaderCasesTest, ArraysAndDictionaries) {
  const ReadCase cases[] = {
      {Settings("/A []"),
       [] {
         return Dict({{"A", Arr({})}});
       }},
      {Settings("/A [1 [2 3] << /A 4 >>]"),
       [] {
         return Dict({{"A", Arr({Num(1), Arr({Num(2), Num(3)}),
                                 Dict({{"A", Num(4)}})})}});
       }},
      {Settings("/A [/a(b)<cd>true[]<<>>]"),
       [] {
         return Dict({{"A", Arr({Str("a"), Literal("b"), Hex("cd"), Str("true"),
                                 Arr({}), Dict({})})}});
       }},
      {Settings("/D << >>"),
       [] {
         return Dict({{"D", Dict({})}});
       }},
      {Settings("/D <</A 1/E<</B 2>>>>/C 3"),
       [] {
         return Dict(
             {{"D", Dict({{"A", Num(1)}, {"E", Dict({{"B", Num(2)}})}})},
              {"C", Num(3)}});
       }},
      {Settings("/A [ % comment ]\r\n 1 ]"),
       [] {
         // The bracket inside the comment does not close the array.
         return Dict({{"A", Arr({Num(1)})}});
       }},
  };
  for (const ReadCase& c : cases) ExpectReads(c);
}

// A string with no closing parenthesis, or a name of 256 bytes, costs only the entry it belongs
// to, and reading goes on at the next key. Inside an array the whole entry holding the array is
// lost, not just the item.
TEST_F(ReaderCasesTest, TheInnermostDictionaryDropsAnEntryWhoseTokenIsBroken) {
  const std::string name256(256, 'n');
  const ReadCase cases[] = {
      {Settings("/A (x /B 2"),
       [] {
         return Dict({{"B", Num(2)}});
       }},
      {Settings("/A (x\\) /B 2"),
       [] {
         // The only parenthesis is escaped, so the string never closes.
         return Dict({{"B", Num(2)}});
       }},
      {Settings("/A [1 (x] /B 2"),
       [] {
         return Dict({{"B", Num(2)}});
       }},
      {Settings("/A /" + name256 + " /B 2"),
       [] {
         return Dict({{"B", Num(2)}});
       }},
      {Settings("/A [1 /" + name256 + "] /B 2"),
       [] {
         return Dict({{"B", Num(2)}});
       }},
      {Settings("/D << /A (x /B 1 >> /C 2"),
       [] {
         // The entry is dropped from the inner dictionary, while D itself and its other entry
         // stay.
         return Dict({{"D", Dict({{"B", Num(1)}})}, {"C", Num(2)}});
       }},
      {Settings("/D << /A 1 /B [(x] /C 2 >> /E 3"),
       [] {
         return Dict(
             {{"D", Dict({{"A", Num(1)}, {"C", Num(2)}})}, {"E", Num(3)}});
       }},
  };
  for (const ReadCase& c : cases) ExpectReads(c);
}

struct ErrorCase {
  std::string text;
  int32_t number;
};

// A text that reads without error is a failure here and prints what was read. Only
// CPDFSettingsError is caught, so another kind of exception leaves this function and fails the
// test. Any number but 6 is paired with the unknown type message.
void ExpectFails(const ErrorCase& c) {
  SCOPED_TRACE("text: '" + c.text + "'");
  try {
    CPOSDict settings = ReadText(c.text);
    ADD_FAILURE() << "read " << Describe(settings);
  } catch (const CPDFSettingsError& e) {
    EXPECT_STREQ(e.Component(), "PDFSettings");
    EXPECT_EQ(e.Number(), c.number);
    EXPECT_STREQ(e.what(), c.number == 6 ? kInvalid : kUnknownType);
  }
}

// Only whitespace and comments may come before the dictionary, and form feed does not count as
// whitespace. A "<<" within a leading comment spoils the text. A NUL is accepted as the very first
// byte but not after blanks or inside a comment. The operator must be complete and match in case.
TEST_F(ReaderCasesTest, TextsThatAreNoSettingsDictionaryAreInvalid) {
  const ErrorCase cases[] = {
      {"x<< >> setkalderparams", 6},
      {"% has << inside\r\n<< >> setkalderparams", 6},
      {"junk", 6},
      {"   x", 6},
      {"\f<< >> setkalderparams", 6},
      {"%c\0\n<< /A 1 >> setkalderparams"s, 6},
      {"  \0  "s, 6},
      {"<< /A 1 >>", 6},
      {"<< /A 1 >> setkalder", 6},
      {"<< /A 1 >> setkalderparam", 6},
      {"<< /A 1 >> Setkalderparams", 6},
      {"<< /A 1 >> \0setkalderparams"s, 6},
  };
  for (const ErrorCase& c : cases) ExpectFails(c);
}

// Each text runs out, or meets a NUL, before the outer dictionary closes. With "/A << /B 1 >>" the
// single ">>" closes only the inner one. With "<x /B 2 >>" the hex string ends at the first ">",
// so one ">" remains and closes nothing.
TEST_F(ReaderCasesTest, TextThatEndsInsideADictionaryIsInvalid) {
  const ErrorCase cases[] = {
      {"<<", 6},
      {"<< /A 1", 6},
      {"<< /A 1 \0 >> setkalderparams"s, 6},
      {"<< /A << /B 1 >> setkalderparams", 6},
      {"<< /A (x", 6},
      {"<< /A <x", 6},
      {"<< /A <x /B 2 >> setkalderparams", 6},
  };
  for (const ErrorCase& c : cases) ExpectFails(c);
}

// Once anything but whitespace, a comment or ">>" follows an entry, the search wants a slash and
// passes over the closing ">>" too. So "1e3 >>" fails: 1 is read, and after "e3" no name comes. A
// key over 255 bytes fails the whole read, even in a nested dictionary, whereas a name of that
// length used as a value only drops its entry.
TEST_F(ReaderCasesTest, AKeySearchThatFindsNoNameIsInvalid) {
  const ErrorCase cases[] = {
      {"<< junk >> setkalderparams", 6},
      {"<< /A 1 junk >> setkalderparams <<\r\n>> setpagedevice", 6},
      {"<< /A 1 /", 6},
      {"<< /A 1 /\0 >> setkalderparams"s, 6},
      {"<< /A /", 6},
      {"<<\f>> setkalderparams", 6},
      {"<< /A 1e3 >> setkalderparams", 6},
      {"<< /" + std::string(256, 'k') + " 1 >> setkalderparams", 6},
      {"<< /D << /" + std::string(300, 'k') + " 1 >> /B 2 >> setkalderparams",
       6},
  };
  for (const ErrorCase& c : cases) ExpectFails(c);
}

// The first byte decides the kind of a value, so .5 and +1 fail although -.5 is a number. Text
// that ends where a value or array item is due fails in the same way, with 7 rather than 6. In an
// array the rest of a number must itself start a value: [1e3] fails at "e3" and [0x0x1] at "x1",
// while outside arrays the key search would pass over them.
TEST_F(ReaderCasesTest, AValueThatStartsNoKindFailsTheRead) {
  const ErrorCase cases[] = {
      {Settings("/A {1}"), 7},
      {Settings("/A +1"), 7},
      {Settings("/A .5"), 7},
      {Settings("/A x"), 7},
      {Settings("/A inf"), 7},
      {Settings("/A\f1"), 7},
      {Settings("/A )"), 7},
      {"<< /A", 7},
      {"<< /A [1 2", 7},
      {Settings("/A [1 {]"), 7},
      {Settings("/A [1e3]"), 7},
      {Settings("/A [-.]"), 7},
      {Settings("/A [1>"), 7},
      {Settings("/A [0x0x1]"), 7},
      {Settings("/D << /A {} >>"), 7},
  };
  for (const ErrorCase& c : cases) ExpectFails(c);
}

}  // namespace
