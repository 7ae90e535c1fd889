// The writer's exact output: the layout of dictionaries and arrays, every
// value form, the integer-or-real rule and the two keys with fixed
// decimals, the stored tail or the default one, and the worked example of
// a typical settings dictionary, byte for byte.
#include <gtest/gtest.h>

#include <cfloat>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <functional>
#include <random>
#include <string>

#include "joboptions/pdfsettings_parser.h"
#include "joboptions_test.h"
#include "pos/pos_dict.h"

namespace {

using namespace KOB_T_NMT;
using namespace std::string_literals;

constexpr const char* kOpen = "<<\r\n";
constexpr const char* kClose = ">> setkalderparams\r\n";
constexpr const char* kDefaultTail = "<<\r\n>> setpagedevice\r\n";

// Serves dictionaries without a KalderData of their own. The entries must bring their indentation
// and line ends with them.
std::string Text(const std::string& entries) {
  return kOpen + entries + kClose + kDefaultTail;
}

struct WriteCase {
  // A function rather than a dictionary, so that each one is built only when ExpectWrites reaches
  // its case.
  std::function<CPOSDict()> settings;
  std::string text;
};

void ExpectWrites(const WriteCase& c) {
  CPOSDict settings = c.settings();
  SCOPED_TRACE(Describe(settings));
  EXPECT_EQ(WriteText(settings), c.text);
}

// The text of one number under an ordinary key.
std::string NumberText(double value, const char* key = "N") {
  // "N" is not one of the keys with fixed decimals, so the default shows the integer-or-real rule.
  return WriteText(Dict({{key, Num(value)}}));
}

// Two spaces make this a first-level entry. The value is taken as written text, so a name must
// include its slash.
std::string Entry(const char* key, const std::string& value) {
  return "  /"s + key + " " + value + "\r\n";
}

std::string Printf(const char* format, double value) {
  // Large enough for -DBL_MAX with five decimals, which takes 316 characters.
  char text[400];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

class WriterCasesTest : public JoboptionsTest {};

TEST_F(WriterCasesTest, TheWorkedExample) {
  CPOSDict settings = Dict({
      {"CompatibilityLevel", Num(1.4)},
      {"ColorImageResolution", Num(150)},
      {"Binding", Str("Left")},
      {"Optimize", Str("true")},
      {"ColorImageDownsampleThreshold", Num(1.5)},
      {"ColorImageDict",
       Dict({{"HSamples", Arr({Num(2), Num(1), Num(1), Num(2)})}})},
  });
  // The same kind of number takes three forms: 1.4 has one decimal because of its key, 1.5 has the
  // usual five, and 150 has none. Each level adds two spaces, and array elements stand on lines of
  // their own.
  EXPECT_EQ(WriteText(settings),
            "<<\r\n"
            "  /CompatibilityLevel 1.4\r\n"
            "  /ColorImageResolution 150\r\n"
            "  /Binding /Left\r\n"
            "  /Optimize true\r\n"
            "  /ColorImageDownsampleThreshold 1.50000\r\n"
            "  /ColorImageDict <<\r\n"
            "    /HSamples [\r\n"
            "      2\r\n"
            "      1\r\n"
            "      1\r\n"
            "      2\r\n"
            "    ]\r\n"
            "  >>\r\n"
            ">> setkalderparams\r\n"
            "<<\r\n"
            ">> setpagedevice\r\n");
}

TEST_F(WriterCasesTest, TheLayoutOfDictionariesAndArrays) {
  // Empty containers still take two lines, with the closing bracket at the indentation of the line
  // that opened them. Inside an array, a nested container opens on a line of its own.
  const WriteCase cases[] = {
      {[] { return Dict({}); },
       "<<\r\n>> setkalderparams\r\n<<\r\n>> setpagedevice\r\n"},
      {[] {
         return Dict({{"Key", Dict({})}});
       },
       Text("  /Key <<\r\n  >>\r\n")},
      {[] {
         return Dict({{"Key", Arr({})}});
       },
       Text("  /Key [\r\n  ]\r\n")},
      {[] {
         return Dict({{"A", Arr({Num(1), Arr({Num(2)}), Dict({{"B", Num(3)}}),
                                 Arr({})})}});
       },
       Text("  /A [\r\n"
            "    1\r\n"
            "    [\r\n"
            "      2\r\n"
            "    ]\r\n"
            "    <<\r\n"
            "      /B 3\r\n"
            "    >>\r\n"
            "    [\r\n"
            "    ]\r\n"
            "  ]\r\n")},
      {[] {
         return Dict({{"D", Dict({{"E", Dict({{"F", Str("x")}})}})}});
       },
       Text("  /D <<\r\n"
            "    /E <<\r\n"
            "      /F /x\r\n"
            "    >>\r\n"
            "  >>\r\n")},
  };
  for (const WriteCase& c : cases) ExpectWrites(c);
}

TEST_F(WriterCasesTest, StringsAndStringBindata) {
  const WriteCase cases[] = {
      {[] {
         return Dict({{"A", Str("true")}, {"B", Str("false")}});
       },
       Text(Entry("A", "true") + Entry("B", "false"))},
      {[] {
         // The match with true and false is exact, so "True" is a name and gets a slash.
         return Dict({{"A", Str("Default")}, {"B", Str("True")}});
       },
       Text(Entry("A", "/Default") + Entry("B", "/True"))},
      {[] {
         // The bytes of a literal string are stored with their escapes and written unchanged; the
         // writer adds only the parentheses.
         return Dict({{"A", Literal("a\\)b")}, {"B", Literal("")}});
       },
       Text(Entry("A", "(a\\)b)") + Entry("B", "()"))},
      {[] {
         return Dict({{"A", Hex("FEFF0041")}, {"B", Hex("")}});
       },
       Text(Entry("A", "<FEFF0041>") + Entry("B", "<>"))},
      {[] {
         // The s suffix keeps the byte after the NUL in both the input and the expected text; a
         // plain C string would end at the NUL.
         return Dict({{"A", Literal("x\0y"s)}});
       },
       Text(Entry("A", "(x\0y)"s))},
  };
  for (const WriteCase& c : cases) ExpectWrites(c);
}

TEST_F(WriterCasesTest, TheTailIsTheStoredBytesOrTheDefault) {
  const WriteCase cases[] = {
      {[] {
         // The tail is written by its length, so the NUL stays, and nothing is added after it.
         return Dict({{"KalderData", Bin("KalderData", "tail\0\r\n"s)}});
       },
       "<<\r\n>> setkalderparams\r\ntail\0\r\n"s},
      {[] {
         // The stored tail goes to the end although its key stands between A and B, and it is not
         // written as an entry. The type name of the binary data makes no difference.
         return Dict({{"A", Num(1)},
                      {"KalderData", Bin("AnyTypeName", "<< >> x")},
                      {"B", Num(2)}});
       },
       kOpen + Entry("A", "1") + Entry("B", "2") + kClose + "<< >> x"},
      {[] {
         // An empty tail is still a stored one: nothing follows the closing line, and the default
         // is not used.
         return Dict({{"KalderData", Literal("")}});
       },
       "<<\r\n>> setkalderparams\r\n"},
      {[] {
         // Only the top-level KalderData is the tail. In a nested dictionary it is an ordinary
         // entry, and the default tail still follows.
         return Dict({{"D", Dict({{"KalderData", Hex("41")}})}});
       },
       Text("  /D <<\r\n    /KalderData <41>\r\n  >>\r\n")},
  };
  for (const WriteCase& c : cases) ExpectWrites(c);
}

TEST_F(WriterCasesTest, IntegerOrReal) {
  struct NumberCase {
    double value;
    const char* text;
  };
  // The value is rounded to single precision first: 16777216.5 becomes whole, and 2147483600
  // rounds up to 2147483648, which is out of range and gives the real form, while 2147483520 is
  // exact and fits. 1e-50 becomes zero and is written as 0, but 1e-40 stays a tiny nonzero float
  // and gives 0.00000.
  const NumberCase cases[] = {
      {150, "150"},
      {-1, "-1"},
      {0, "0"},
      {-0.0, "0"},
      {1.5, "1.50000"},
      {-1.5, "-1.50000"},
      {0.76, "0.76000"},
      {1.4, "1.40000"},
      {0.1, "0.10000"},
      {16777216, "16777216"},
      {16777217, "16777216"},
      {-16777217, "-16777216"},
      {16777216.5, "16777216"},
      {3.0000001, "3"},
      {1e-50, "0"},
      {1e-40, "0.00000"},
      {-1e-40, "-0.00000"},
      {0.000001, "0.00000"},
      {123456.789, "123456.78900"},
      {2147483520, "2147483520"},
      {2147483600, "2147483600.00000"},
      {2147483647, "2147483647.00000"},
      {-2147483648.0, "-2147483648"},
      {-2147483904.0, "-2147483904.00000"},
      {4294967296.0, "4294967296.00000"},
      {1e10, "10000000000.00000"},
      {0.125, "0.12500"},
      {0.000005, "0.00001"},
      {0.0000049, "0.00000"},
  };
  for (const NumberCase& c : cases) {
    // Seventeen significant digits tell any two different doubles apart, so the trace names the
    // exact value.
    SCOPED_TRACE(Printf("%.17g", c.value));
    EXPECT_EQ(NumberText(c.value), Text(Entry("N", c.text)));
  }
}

TEST_F(WriterCasesTest, DecimalsAreRoundedAsPrintfRoundsTheBinaryValue) {
  struct SpecialCase {
    const char* key;
    double value;
    const char* text;
  };
  // 0.25 and 0.75 are exact ties in binary and go to the even digit, giving 0.2 and 0.8. The
  // double for 0.35 lies just below it and gives 0.3.
  const SpecialCase cases[] = {
      {"CompatibilityLevel", 1.4, "1.4"},
      {"CompatibilityLevel", 1.3, "1.3"},
      {"CompatibilityLevel", 2, "2.0"},
      {"CompatibilityLevel", 0.25, "0.2"},
      {"CompatibilityLevel", 0.35, "0.3"},
      {"CompatibilityLevel", 0.75, "0.8"},
      {"CompatibilityLevel", -0.04, "-0.0"},
      {"SyntheticBoldness", 0.05, "0.05"},
      {"SyntheticBoldness", 1, "1.00"},
      {"SyntheticBoldness", 0.125, "0.12"},
      {"SyntheticBoldness", 2147483647, "2147483647.00"},
  };
  for (const SpecialCase& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " " + Printf("%.17g", c.value));
    EXPECT_EQ(NumberText(c.value, c.key), Text(Entry(c.key, c.text)));
  }
  std::mt19937_64 random(7);
  // This is the exponent, so the values spread evenly over the orders of magnitude from 1e-20 to
  // 1e20.
  std::uniform_real_distribution<double> magnitude(-20, 20);
  for (int i = 0; i < 500; ++i) {
    const double value =
        std::pow(10.0, magnitude(random)) * (random() % 2 ? 1 : -1);
    SCOPED_TRACE(Printf("%.17g", value));
    const std::string text = NumberText(value, "SyntheticBoldness");
    EXPECT_EQ(text, Text(Entry("SyntheticBoldness", Printf("%.2f", value))));
    // Below 1 and from 2^32 on, single precision keeps no whole number
    // that fits 32 bits: the real form.
    if (std::fabs(value) < 1 || std::fabs(value) >= 4294967296.0) {
      EXPECT_EQ(NumberText(value), Text(Entry("N", Printf("%.5f", value))));
    }
  }
}

TEST_F(WriterCasesTest, ANumberTooLongForTheScratchBlockIsWrittenInFull) {
  // 1e246 and -1e245 come to a few characters under 256 with five decimals, so they test the edge
  // of the block, while the other two are well beyond it.
  const double values[] = {1e300, -DBL_MAX, 1e246, -1e245};
  for (double value : values) {
    SCOPED_TRACE(Printf("%.17g", value));
    const std::string digits = Printf("%.5f", value);
    EXPECT_EQ(NumberText(value), Text(Entry("N", digits)));
    EXPECT_EQ(NumberText(value, "CompatibilityLevel"),
              Text(Entry("CompatibilityLevel", Printf("%.1f", value))));
  }
  // Makes sure that the values above really include one whose text is longer than 256 characters.
  EXPECT_GT(Printf("%.5f", -DBL_MAX).size(), 256u);
}

TEST_F(WriterCasesTest,
       TheSpecialKeysMatchExactlyInEveryDictionaryButNotInArrays) {
  // What counts is the key directly above the number: an array in between removes the fixed
  // decimals, and a dictionary inside an array brings them back for its own keys. Strings under
  // these keys are written as usual.
  const WriteCase cases[] = {
      {[] {
         return Dict(
             {{"D", Dict({{"E", Dict({{"SyntheticBoldness", Num(1)}})}})}});
       },
       Text("  /D <<\r\n    /E <<\r\n      /SyntheticBoldness 1.00\r\n"
            "    >>\r\n  >>\r\n")},
      {[] {
         return Dict({{"CompatibilityLevel", Arr({Num(1.4), Num(2)})}});
       },
       Text("  /CompatibilityLevel [\r\n    1.40000\r\n    2\r\n  ]\r\n")},
      {[] {
         return Dict({{"A", Arr({Dict({{"CompatibilityLevel", Num(1.5)}})})}});
       },
       Text("  /A [\r\n    <<\r\n      /CompatibilityLevel 1.5\r\n    >>\r\n"
            "  ]\r\n")},
      {[] {
         return Dict({{"CompatibilityLevel", Str("1.4")},
                      {"SyntheticBoldness", Literal("2")}});
       },
       Text(Entry("CompatibilityLevel", "/1.4") +
            Entry("SyntheticBoldness", "(2)"))},
      {[] {
         // Near misses in case, with a trailing space and with a letter missing are all ordinary
         // keys.
         return Dict({{"compatibilitylevel", Num(1.4)},
                      {"CompatibilityLevel ", Num(1.4)},
                      {"SyntheticBoldnes", Num(1)}});
       },
       Text(Entry("compatibilitylevel", "1.40000") +
            Entry("CompatibilityLevel ", "1.40000") +
            Entry("SyntheticBoldnes", "1"))},
  };
  for (const WriteCase& c : cases) ExpectWrites(c);
}

TEST_F(WriterCasesTest, TheDecimalPointIsAPointWhateverTheLocale) {
  const char* previous = std::setlocale(LC_NUMERIC, nullptr);
  // The name is copied because later setlocale calls may overwrite the string that the pointer
  // refers to.
  const std::string saved = previous != nullptr ? previous : "C";
  const char* const decimalCommaLocales[] = {"de_DE.UTF-8", "de_DE.utf8",
                                             "fr_FR.UTF-8", "ru_RU.UTF-8"};
  bool switched = false;
  for (const char* name : decimalCommaLocales) {
    // A null result means that the locale is not installed and leaves the current one in place, so
    // the loop can try the next name.
    if (std::setlocale(LC_NUMERIC, name) != nullptr) {
      switched = true;
      break;
    }
  }
  // Writing and reading both happen while the other locale is set. The results are kept and
  // compared after the old locale is back, so that the checks run under it.
  std::string written =
      NumberText(1.5, "CompatibilityLevel") + NumberText(0.76);
  CPOSDict read = ReadText(Text(Entry("A", "1.25")));
  double value = NumberAt(read, "A");
  std::setlocale(LC_NUMERIC, saved.c_str());
  EXPECT_EQ(written, Text(Entry("CompatibilityLevel", "1.5")) +
                         Text(Entry("N", "0.76000")));
  EXPECT_EQ(value, 1.25);
  // The checks above have already run in the current locale; the skip only reports that a decimal
  // comma was not put to the test.
  if (!switched) {
    GTEST_SKIP() << "no decimal-comma locale on this machine; checked in C";
  }
}

// Every piece goes to the stream by a Write of its own: here the opening,
// one indentation unit, "/", the key, the space, the number with its line
// end, the closing and the default tail.
TEST_F(WriterCasesTest, EachPieceIsOneWrite) {
  CPOSDict settings = Dict({{"A", Num(1)}});
  // The count is taken after the dictionary is built and compared as a difference, so earlier
  // writes do not matter.
  const std::uint64_t writes = pdfhost::StreamOpCount(pdfhost::StreamOp::Write);
  EXPECT_EQ(WriteText(settings), Text(Entry("A", "1")));
  EXPECT_EQ(pdfhost::StreamOpCount(pdfhost::StreamOp::Write) - writes, 8u);
}

}  // namespace
