// Properties of the two directions together, over generated input:
// dictionaries of every writable kind read back equal after being written,
// and the text of any readable input settles after one write, so that the
// second and third writes give the same bytes.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "binding/errors.h"
#include "joboptions/lexical_classes.h"
#include "joboptions/pdfsettings_parser.h"
#include "joboptions_test.h"
#include "pos/pos_array.h"
#include "pos/pos_dict.h"

namespace {

using namespace KOB_T_NMT;

// The writer ends a dictionary that has no KalderData with this text, and the reader then stores
// it under KalderData. So the expected dictionary holds a key that the input lacked.
constexpr const char* kDefaultTail = "<<\r\n>> setpagedevice\r\n";

// The value a number has after it was written and read back: the integer
// when single precision keeps it whole within 32 bits, otherwise the value
// of its fixed-point text.
double AfterWriting(double value, int decimals) {
  if (decimals < 0) {
    // This guard keeps huge doubles such as 1e300 away from the conversion to float, which is
    // undefined for values outside float's range. The exact 32-bit test follows on the rounded
    // value.
    if (std::fabs(value) < 4294967296.0) {
      const float single = static_cast<float>(value);
      // The upper bound is exclusive because 2147483647 rounds to 2147483648.0f, which does not
      // fit an int32_t. The lower bound is a float exactly and does fit.
      if (single >= -2147483648.0f && single < 2147483648.0f) {
        const int32_t integer = static_cast<int32_t>(single);
        // 16777217 becomes 16777216 in single precision and is returned as that, while 0.5
        // truncates to 0, differs and goes on to the fixed-point text. For -0.0 the result is a
        // plain 0.
        if (static_cast<float>(integer) == single) return integer;
      }
    }
    // Reals under ordinary keys have five decimals, so 0.000001 turns into "0.00000" and comes
    // back as 0.
    decimals = 5;
  }
  // The longest text is that of -DBL_MAX: a sign, 309 digits, the point and five decimals, 316
  // characters before the terminator.
  char text[400];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return std::strtod(text, nullptr);
}

// A dictionary to write and the one that reading the text back must give.
class SettingsGenerator {
 public:
  explicit SettingsGenerator(uint64_t seed) : random_(seed) {}

  // Builds both dictionaries in step, so that they differ only where writing changes something: in
  // the numbers, and in the tail when the input has none.
  void Make(CPOSDict& input, CPOSDict& expected) {
    input = CPOSDict::New();
    expected = CPOSDict::New();
    FillDict(input, expected, 0);
    if (Chance(2)) {
      std::string tail = Bytes(1 + Below(60), "");
      // The expected tail must match byte for byte, so it may not begin with something the reader
      // could skip as white space or a comment after setkalderparams. Only the first byte is drawn
      // again; later ones may be anything Bytes gives.
      while (joboptions::IsWhiteSpace(tail[0]) || tail[0] == '%') {
        tail[0] = static_cast<char>(Below(256));
      }
      input.Put("KalderData", Bin("KalderData", tail));
      expected.Put("KalderData", Bin("KalderData", tail));
    } else {
      expected.Put("KalderData", Bin("KalderData", kDefaultTail));
    }
  }

 private:
  // The bound must not be zero, since it is the divisor.
  uint64_t Below(uint64_t bound) { return random_() % bound; }
  bool Chance(uint64_t oneIn) { return Below(oneIn) == 0; }

  // Random bytes, none of them NUL or in `excluded`.
  std::string Bytes(std::size_t size, const std::string& excluded) {
    std::string bytes;
    while (bytes.size() < size) {
      const char byte = static_cast<char>(Below(256));
      if (byte != '\0' && excluded.find(byte) == std::string::npos) {
        bytes += byte;
      }
    }
    return bytes;
  }

  // 1 to 255 bytes, no name delimiter among them.
  std::string Name() {
    // One name in ten has 200 to 255 bytes, to come near the upper length; the others have 1 to
    // 12.
    const std::size_t size = Chance(10) ? 200 + Below(56) : 1 + Below(12);
    std::string name;
    while (name.size() < size) {
      // Starting at 1 leaves out NUL, which would cut the name short where callers pass it on
      // through c_str().
      const char byte = static_cast<char>(1 + Below(255));
      if (!joboptions::IsNameDelimiter(byte)) name += byte;
    }
    return name;
  }

  // Two draws in twelve give the keys with fixed decimals, which random names would practically
  // never hit.
  std::string Key() {
    switch (Below(12)) {
      case 0:
        return "CompatibilityLevel";
      case 1:
        return "SyntheticBoldness";
      default: {
        std::string key = Name();
        // At the top level KalderData would be taken as the tail instead of an ordinary entry, so
        // a name that happens to match is replaced.
        return key == "KalderData" ? "K" : key;
      }
    }
  }

  // Source bytes of a literal string: no NUL, every ")" escaped, never a
  // lone "\" at the end, never "\\" before ")".
  std::string LiteralBytes() {
    std::string bytes;
    const std::size_t pieces = Below(20);
    for (std::size_t i = 0; i < pieces; ++i) {
      switch (Below(6)) {
        case 0:
          bytes += "\\)";
          break;
        case 1:
          // The byte after the backslash is neither a backslash nor ")", so this piece cannot
          // change the meaning of the piece that follows. An unbalanced "(" may still occur, as
          // only ")" is kept out.
          bytes += "\\" + Bytes(1, "\\)");
          break;
        default:
          bytes += Bytes(1, "\\)");
      }
    }
    return bytes;
  }

  // Source bytes of a hex string: no NUL, no ">", not beginning with "<".
  std::string HexBytes() {
    std::string bytes = Bytes(Below(20), ">");
    // The writer puts "<" in front of these bytes, and a second one would make "<<", the opening
    // of a dictionary. The other bytes need not be hex digits.
    if (!bytes.empty() && bytes[0] == '<') bytes[0] = 'F';
    return bytes;
  }

  double Number() {
    // Values at the edges of the integer-or-real rule: both zeros, the ends of the 32-bit range,
    // 16777217 as the first whole number that single precision loses, and the extremes of double.
    static const double kSpecial[] = {
        0,        -0.0,  1,         -1,           2147483647, -2147483648.0,
        16777217, 1e300, -DBL_MAX,  DBL_TRUE_MIN, 0.000001,   0.5,
        1.4,      0.25,  123456.789};
    switch (Below(5)) {
      case 0:
        return static_cast<double>(Below(2001)) - 1000;
      case 1:
        return static_cast<int32_t>(random_());
      case 2:
        return std::uniform_real_distribution<double>(-1e6, 1e6)(random_);
      case 3:
        // The exponent runs from -12 to 40, so the magnitudes reach from values that five decimals
        // turn into zero to values beyond the range of float.
        return std::pow(10.0, std::uniform_real_distribution<double>(
                                  -12, 40)(random_)) *
               (Chance(2) ? 1 : -1);
      default:
        return kSpecial[Below(std::size(kSpecial))];
    }
  }

  // decimals: 1 or 2 under CompatibilityLevel or SyntheticBoldness in a
  // dictionary, else -1.
  void MakeValue(int depth, int decimals, CPOSObject& input,
                 CPOSObject& expected) {
    // From depth 4 on, only the six flat cases can be drawn. This ends the mutual recursion with
    // FillDict.
    switch (Below(depth < 4 ? 8 : 6)) {
      case 0:
      case 1: {
        const double value = Number();
        input = Num(value);
        expected = Num(AfterWriting(value, decimals));
        return;
      }
      case 2: {
        // The strings "true" and "false" are written without a slash, unlike other names, and must
        // still come back as the same strings.
        const std::string name =
            Chance(8) ? (Chance(2) ? "true" : "false") : Name();
        input = Str(name.c_str());
        expected = Str(name.c_str());
        return;
      }
      case 3: {
        const std::string bytes = LiteralBytes();
        input = Literal(bytes);
        expected = Literal(bytes);
        return;
      }
      case 4:
      case 5: {
        const std::string bytes = HexBytes();
        input = Hex(bytes);
        expected = Hex(bytes);
        return;
      }
      case 6: {
        CPOSArray inputArray = CPOSArray::New();
        CPOSArray expectedArray = CPOSArray::New();
        const std::size_t count = Below(5);
        for (std::size_t i = 0; i < count; ++i) {
          CPOSObject element;
          CPOSObject expectedElement;
          // The elements get -1 even when the array stands under CompatibilityLevel, because the
          // fixed decimals apply to a number directly under the key.
          MakeValue(depth + 1, -1, element, expectedElement);
          inputArray.Append(element);
          expectedArray.Append(expectedElement);
        }
        input = inputArray;
        expected = expectedArray;
        return;
      }
      default: {
        CPOSDict inputDict = CPOSDict::New();
        CPOSDict expectedDict = CPOSDict::New();
        FillDict(inputDict, expectedDict, depth + 1);
        input = inputDict;
        expected = expectedDict;
      }
    }
  }

  void FillDict(CPOSDict& input, CPOSDict& expected, int depth) {
    const std::size_t count = Below(depth == 0 ? 12 : 5);
    for (std::size_t i = 0; i < count; ++i) {
      const std::string key = Key();
      const int decimals = key == "CompatibilityLevel"  ? 1
                           : key == "SyntheticBoldness" ? 2
                                                        : -1;
      CPOSObject value;
      CPOSObject expectedValue;
      MakeValue(depth, decimals, value, expectedValue);
      // A key drawn twice is put twice into both dictionaries in the same order, so a repeated key
      // affects both alike.
      input.Put(key.c_str(), value);
      expected.Put(key.c_str(), expectedValue);
    }
  }

  // Every choice draws from this one engine, so adding or moving a draw changes all the
  // dictionaries generated after it for the same seed.
  std::mt19937_64 random_;
};

std::string Printable(const std::string& text) {
  std::string printable;
  // Going through unsigned char keeps bytes from 128 up positive, so 0xFF is printed as \xFF and
  // fits the small buffer.
  for (unsigned char byte : text) {
    if (byte >= 32 && byte < 127) {
      printable += static_cast<char>(byte);
    } else {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\x%02X", byte);
      printable += escape;
    }
  }
  return printable;
}

class RoundTripTest : public JoboptionsTest {};

TEST_F(RoundTripTest, WrittenDictionariesReadBackEqual) {
  SettingsGenerator generator(4242);
  for (int i = 0; i < 300; ++i) {
    SCOPED_TRACE(i);
    CPOSDict input;
    CPOSDict expected;
    generator.Make(input, expected);
    const std::string text = WriteText(input);
    CPOSDict read = ReadText(text);
    // The comparison is with expected, not input: an input of 123456.789 is still equal, but 1e-12
    // has become 0.
    EXPECT_TRUE(read.IsEqual(expected))
        << "text: " << Printable(text) << "\nread: " << Describe(read)
        << "\nwanted: " << Describe(expected);
  }
}

// Texts of the grammar's odd corners: numbers the writer changes, names
// and strings with awkward bytes, junk between entries, comments.
class TextGenerator {
 public:
  explicit TextGenerator(uint64_t seed) : random_(seed) {}

  std::string Text() {
    std::string text = Chance(3) ? "% header\r\n" : "";
    text += "<<" + Entries(0) + Space() + ">>" + Space() + "setkalderparams";
    switch (Below(4)) {
      case 0:
        break;
      case 1:
        text += "\r\n<<\r\n>> setpagedevice\r\n";
        break;
      default:
        text += Space() + Pick({"x", "\0tail", "<< /A 1 >> setpagedevice",
                                "%c\r\n(", "  "});
    }
    return text;
  }

 private:
  uint64_t Below(uint64_t bound) { return random_() % bound; }
  bool Chance(uint64_t oneIn) { return Below(oneIn) == 0; }
  // Returns a copy, because the strings of the list live only until the end of the calling
  // expression.
  std::string Pick(std::initializer_list<std::string> choices) {
    return *(choices.begin() + Below(choices.size()));
  }
  std::string From(const std::string& alphabet, std::size_t size) {
    std::string text;
    for (std::size_t i = 0; i < size; ++i)
      text += alphabet[Below(alphabet.size())];
    return text;
  }
  // The note ends with a line feed, without which the comment would swallow the token after it.
  // The empty choice lets tokens touch.
  std::string Space() { return Pick({" ", "", "\r\n", "\t", " % note\n"}); }

  std::string Entries(int depth) {
    std::string text;
    const std::size_t count = Below(6);
    for (std::size_t i = 0; i < count; ++i) {
      // Names repeat often and include KalderData, a word that is also a value, and names cut
      // short by "(", which is a delimiter.
      text += Space() + "/" +
              Pick({"A", "B", "CompatibilityLevel", "SyntheticBoldness",
                    "KalderData", "true", From("xyz\x80(", 1 + Below(3))}) +
              Space() + Value(depth);
      if (Chance(6)) text += Pick({" junk ", " ] ", " ) ", " e3 "});
    }
    return text;
  }

  std::string Number() {
    char text[64];
    switch (Below(4)) {
      case 0:
        std::snprintf(
            text, sizeof text, "%.*f", static_cast<int>(Below(8)),
            std::uniform_real_distribution<double>(-1e4, 1e4)(random_));
        return text;
      case 1:
        std::snprintf(text, sizeof text, "%d", static_cast<int>(random_()));
        return text;
      default:
        // Forms with odd syntax or values at a limit: a lone "-", leading zeros, a bare fraction,
        // 2147483648 just past 32 bits, and 1.0e400, which no double can hold.
        return Pick({"0.000001", "1e3", "-", "1.", "010", "0x1F", "08",
                     "2147483648", "-0", "3.0000001", "16777217", "1.0e400",
                     "0.25", "-.5", "1.5e-3", "0.35", "2147483647"});
    }
  }

  std::string Value(int depth) {
    // Below depth 3 arrays and dictionaries may nest further; from there on only flat or empty
    // values are drawn, so the recursion ends.
    switch (Below(depth < 3 ? 9 : 7)) {
      case 0:
      case 1:
        return Number();
      case 2:
        return "/" + From("ab1.-\x7f", 1 + Below(5));
      case 3:
        // Parentheses and backslashes are not balanced or escaped here, so a string may end early
        // and leave junk behind, or run on into later text.
        return "(" + From("ab()\\ \r\n%/<", Below(10)) + ")";
      case 4:
        return "<" + From("0123456789ABCDEF \r\n", Below(10)) + ">";
      case 5:
        return Pick({"true", "false", "trueX", "false)"});
      case 6:
        return Pick({"[]", "<< >>", "()", "<>"});
      case 7: {
        std::string text = "[";
        const std::size_t count = Below(4);
        for (std::size_t i = 0; i < count; ++i)
          text += Space() + Value(depth + 1) + " ";
        return text + "]";
      }
      default:
        return "<<" + Entries(depth + 1) + " >>";
    }
  }

  std::mt19937_64 random_;
};

TEST_F(RoundTripTest, TheSecondAndThirdWritesOfAReadableTextAreTheSame) {
  TextGenerator generator(1717);
  int settled = 0;
  for (int i = 0; i < 400; ++i) {
    const std::string text = generator.Text();
    SCOPED_TRACE("text: " + Printable(text));
    std::string first;
    try {
      first = WriteText(ReadText(text));
    } catch (const std::exception&) {
      continue;  // not readable
    }
    // A value the writer cannot write (a number beyond the double's range)
    // leaves the near-empty text, which is no settings text.
    if (first.find("setkalderparams") == std::string::npos) continue;
    // From here on the calls are outside the try block: text that the writer produced must be
    // readable, and an exception fails the test.
    CPOSDict second = ReadText(first);
    const std::string secondText = WriteText(second);
    // The first text is not compared, as a number may still change form in the second write.
    EXPECT_EQ(WriteText(ReadText(secondText)), secondText)
        << "first: " << Printable(first);
    ++settled;
  }
  // Guards against a loop that passes because nearly every text was skipped: more than half of the
  // 400 must get this far.
  EXPECT_GT(settled, 200);
}

TEST_F(RoundTripTest, ASmallNumberSettlesAfterTheFirstWrite) {
  const std::string first =
      WriteText(ReadText("<< /A 0.000001 >> setkalderparams"));
  // In single precision 0.000001 is not zero, so it takes the real form, whose five decimals lose
  // the value.
  EXPECT_EQ(first,
            "<<\r\n  /A 0.00000\r\n>> setkalderparams\r\n<<\r\n>> "
            "setpagedevice\r\n");
  const std::string second = WriteText(ReadText(first));
  // The text now reads as exactly 0, which is whole and takes the integer form. This is why the
  // texts settle only from the second write on.
  EXPECT_EQ(second,
            "<<\r\n  /A 0\r\n>> setkalderparams\r\n<<\r\n>> setpagedevice\r\n");
  EXPECT_EQ(WriteText(ReadText(second)), second);
}

TEST_F(RoundTripTest, AnIntegerMinusZeroIsWrittenBackWithoutItsSign) {
  EXPECT_EQ(
      WriteText(ReadText("<< /B -0x /SyntheticBoldness -0 /CompatibilityLevel "
                         "-00 /A [-0 -00] >> setkalderparams")),
      "<<\r\n  /B 0\r\n  /SyntheticBoldness 0.00\r\n  /CompatibilityLevel "
      "0.0\r\n"
      "  /A [\r\n    0\r\n    0\r\n  ]\r\n"
      ">> setkalderparams\r\n<<\r\n>> "
      "setpagedevice\r\n");
  // With a decimal point the zero is read as a real and keeps its sign, which shows because this
  // key is written with fixed decimals. Under an ordinary key -0.0 is written as 0.
  EXPECT_EQ(
      WriteText(ReadText("<< /SyntheticBoldness -0.0 >> setkalderparams")),
      "<<\r\n  /SyntheticBoldness -0.00\r\n>> setkalderparams\r\n<<\r\n>> "
      "setpagedevice\r\n");
}

}  // namespace
