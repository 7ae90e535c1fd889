// The JSON form both ways through the program: show --json read back by
// import byte for byte, for the examples and for generated texts; get
// --json; set --merge and apply; keys and explain from the schema text.
#include <unistd.h>

#include <atomic>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "cli/settings_command_test.h"

namespace pdfcli_test {
namespace {

using JsonCommandsTest = SettingsCommandTest;
using nlohmann::ordered_json;

// A joboptions text of random entries that the reader mostly takes: names
// and keys of any bytes (delimiters first, bytes above 127, "#"), numbers in
// every form the reader reads, strings with escapes, hex strings of any
// bytes, nested arrays and dictionaries, comments, junk between entries,
// keys given twice, keys named as the members of typed values ("type") and
// tails of any bytes.
class TextGenerator {
 public:
  // The seed and the sequence of draws fix the texts of a generator, so adding, removing or moving
  // a draw anywhere in the class changes what a seed gives from that point on.
  explicit TextGenerator(unsigned seed) : random_(seed) {}

  // Builds one text: one time in four a comment whose angle brackets must not be taken for the
  // dictionary, then the entries, then the closing keyword. After that comes nothing, a
  // setpagedevice dictionary or, half the time, up to 39 bytes of any value.
  std::string Text() {
    std::string text;
    if (Chance(4)) text += "%!comment <no dict>\r\n";
    text += "<<";
    Entries(text, 0);
    text += ">>" + Space() + "setkalderparams";
    switch (Below(4)) {
      case 0:
        break;
      case 1:
        text += "\r\n<<\r\n>> setpagedevice\r\n";
        break;
      default:
        text += "\n" + Bytes(Below(40), 0, 255);
    }
    return text;
  }

 private:
  // Gives 0 to n - 1 by remainder, so n must not be 0. Chance(n) is true about one time in n:
  // Chance(4) holds when the draw leaves 0 on division by 4.
  unsigned Below(unsigned n) { return random_() % n; }
  bool Chance(unsigned n) { return Below(n) == 0; }

  // Both bounds are included: for 0 and 255 the draw is Below(256). The bytes may therefore hold
  // NUL, which std::string keeps as an ordinary character.
  std::string Bytes(unsigned count, int low, int high) {
    std::string bytes;
    for (unsigned i = 0; i < count; ++i) {
      bytes.push_back(static_cast<char>(low + Below(high - low + 1)));
    }
    return bytes;
  }

  // Never empty, so it does part two tokens. The comment piece must keep its line end, or it would
  // swallow whatever is appended after it.
  std::string Space() {
    static const char* const kSpaces[] = {" ",  "\r\n", "\t",
                                          "  ", "\n",   " % a comment\n"};
    return kSpaces[Below(6)];
  }

  std::string Name() {
    static const std::string kFirst = "([<{/ #\x80\xFF";
    static const std::string kRest =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789#"
        "_-.:\x01\x7F\x80\xC3\xA9\xFE\xFF";
    if (Chance(3)) {
      // With the member names of the JSON form's typed values, which a
      // dictionary of the file may have too.
      static const char* const kWords[] = {
          "Binding", "Left",     "true",       "KalderX", "CompatLevel",
          "A",       "Optimize", "QFactor",    "type",    "#74ype",
          "text",    "hex",      "KalderData", "value",   "Number"};
      return kWords[Below(15)];
    }
    std::string name;
    name.push_back(Chance(4) ? kFirst[Below(kFirst.size())] : 'K');
    const unsigned length = Chance(30) ? 254 : Below(12);
    for (unsigned i = 0; i < length; ++i) {
      name.push_back(kRest[Below(kRest.size())]);
    }
    return name;
  }

  std::string Number() {
    // Holds edge cases on purpose: 2147483648 and -2147483649 lie one outside the range of a
    // 32-bit int, and 16777217 is the first whole number that single precision cannot hold. The
    // draw below must match the table's 22 entries.
    static const char* const kForms[] = {
        "0",           "-1",
        "150",         "2147483648",
        "-2147483649", "0x1F",
        "010",         "08",
        "1.5",         "-0.0",
        "0.76",        "1.25",
        "16777217.",   "1.5e3",
        "2.5E-7",      "1.4",
        "0.05",        "12345.678",
        "-.5",         "1.0e300",
        "1e3",         "3.14159265358979323846"};
    // The cast makes about half of the numbers negative, and the fraction is not padded with
    // zeros: draws of 4294967295 and 7 give "-1.7".
    if (Chance(3)) {
      return std::to_string(static_cast<int>(random_())) + "." +
             std::to_string(Below(100000));
    }
    return kForms[Below(22)];
  }

  std::string Value(int depth) {
    // From depth 3 on only cases 0 to 5 can be drawn, and these hold no further values, so the
    // recursion ends. Arrays and dictionaries thus open at depths 0, 1 and 2. Numbers and arrays
    // have two cases each and come up twice as often as the other kinds.
    switch (Below(depth < 3 ? 9 : 6)) {
      case 0:
        return "/" + Name();
      case 1:
        return Chance(2) ? "true" : "false";
      case 2:
      case 3:
        return Number();
      case 4: {
        std::string string = "(";
        for (unsigned i = Below(10); i > 0; --i) {
          // The backslash pieces are escapes in the joboptions text itself, not bytes already
          // decoded. The bare "(" gets no matching close here; if the reader refuses such a text,
          // the test passes over it.
          static const char* const kPieces[] = {"a",   " ", "\\)",  "\\\\",
                                                "\\n", "(", "\xE9", "\t"};
          string += kPieces[Below(8)];
        }
        return string + ")";
      }
      case 5: {
        std::string hex = "<";
        for (unsigned i = Below(12); i > 0; --i) {
          // Digits are mixed with spaces, line ends and bytes that are no hex digits, and the
          // number of digits may be odd or zero.
          static const char* const kPieces[] = {"FEFF", "0041", "00",  " ",
                                                "\r\n", "zz",   "\xFF"};
          hex += kPieces[Below(7)];
        }
        return hex + ">";
      }
      case 6:
      case 7: {
        std::string array = "[";
        for (unsigned i = Below(5); i > 0; --i) {
          array += Value(depth + 1) + Space();
        }
        return array + "]";
      }
      default: {
        std::string dict = "<<";
        Entries(dict, depth + 1);
        return dict + ">>";
      }
    }
  }

  // Appends up to 13 entries at the top level and up to 4 in a nested dictionary. The list of keys
  // belongs to one call, so a key drawn again repeats one of the same dictionary.
  void Entries(std::string& text, int depth) {
    std::vector<std::string> keys;
    for (unsigned i = Below(depth == 0 ? 14 : 5); i > 0; --i) {
      text += Space();
      if (Chance(12)) text += "junk ";
      std::string key =
          !keys.empty() && Chance(10) ? keys[Below(keys.size())] : Name();
      keys.push_back(key);
      // One time in three nothing parts key and value. A name, string or array still starts with
      // its own delimiter, but a number or a boolean runs into the key: Binding and 150 become
      // "/Binding150", a key without its value.
      text += "/" + key + (Chance(3) ? "" : Space()) + Value(depth);
    }
    // Keeps the last value apart from the closing ">>"; a hex string would otherwise end in ">>>".
    text += Space();
  }

  std::mt19937 random_;
};

class RoundTripTest : public JsonCommandsTest {
 protected:
  // show --json A | import --allow-invalid --allow-unknown - B, then show B:
  // false when the component does not take A (no round trip to make).
  bool RoundTrip(const std::string& a, const std::string& what) {
    // The plain show serves twice: its exit code tells whether the component takes A, and its
    // output is what B must equal. B is not compared with the bytes of A, which may hold comments,
    // junk and a layout of their own.
    const ProgramResult shown = Run({"show", a});
    if (shown.exitCode != 0) return false;
    const ProgramResult json = Run({"show", "--json", a});
    EXPECT_EQ(json.exitCode, 0) << what << json.err;
    const std::string b = (folder / "b.joboptions").string();
    // Random keys and values would be refused without the two --allow options. --force is needed
    // because a test calls this many times and b.joboptions is there from the second call on.
    const ProgramResult imported = RunWithInput(
        {"import", "--allow-invalid", "--allow-unknown", "--force", "-", b},
        json.out);
    EXPECT_EQ(imported.exitCode, 0) << what << imported.err << json.out;
    EXPECT_EQ(Contents(b), shown.out) << what << "\n" << json.out;
    // True means only that A was taken. The expectations above do not return on failure, so a
    // caller that wants to stop must ask HasFailure().
    return true;
  }
};

// Dictionaries whose members are named as those of a typed value stay
// dictionaries: the member "type" is written "#74ype", which the reader
// decodes to the same key.
TEST_F(RoundTripTest, MembersNamedTypeStayDictionaries) {
  const std::vector<std::string> texts = {
      "<< /D << /type /JoboptionsString /text /abc >> >> setkalderparams",
      "<< /D << /type /Left >> >> setkalderparams",
      "<< /type /Left /B 1 >> setkalderparams",
      "<< /E << /type 3 /value (Infinity) >> /F [<< /type <FEFF> >>] >> "
      "setkalderparams",
      "<< /#74ype 1 /G << /#74ype /x /type /y >> >> setkalderparams",
  };
  for (const std::string& text : texts) {
    EXPECT_TRUE(RoundTrip(Write("a.joboptions", text), text)) << text;
  }
  const ProgramResult json =
      Run({"show", "--json", Write("a.joboptions", texts[0])});
  EXPECT_NE(json.out.find("\"#74ype\": \"JoboptionsString\""),
            std::string::npos)
      << json.out;
}

// Two member names of one object that decode to the same key are refused,
// naming the JSON path of both, rather than one replacing the other.
TEST_F(JsonCommandsTest, MemberNamesOfOneKeyAreRefused) {
  struct Case {
    std::string json;
    std::string named;
  };
  const std::vector<Case> cases = {
      {R"({"D": {"type": 1, "#74ype": 2}})",
       "at .D[\"#74ype\"]: the member names 'type' (at .D.type) and "
       "'#74ype' stand for the same key /type"},
      {R"({"#41": 1, "A": 2})",
       "at .A: the member names '#41' (at .[\"#41\"]) and 'A' stand for the "
       "same key /A"},
      {R"({"L": [{"B": 1}, {"x": 1, "#78": 1}]})",
       "at .L[1][\"#78\"]: the member names 'x'"},
  };
  for (const Case& c : cases) {
    const ProgramResult imported = RunWithInput(
        {"import", "--allow-unknown", "-", "out.joboptions"}, c.json);
    EXPECT_EQ(imported.exitCode, 2) << c.json << imported.err;
    EXPECT_NE(imported.err.find(c.named), std::string::npos) << c.json << "\n"
                                                             << imported.err;
    EXPECT_FALSE(fs::exists(folder / "out.joboptions"));
    const std::string file = Copy("standard.joboptions");
    const ProgramResult merged =
        RunWithInput({"set", file, "--merge", "-", "--allow-unknown"}, c.json);
    EXPECT_EQ(merged.exitCode, 2) << c.json << merged.err;
    EXPECT_NE(merged.err.find(c.named), std::string::npos) << c.json << "\n"
                                                           << merged.err;
  }
}

// Unlike a generated text, an example that the component refuses fails the test, because the
// result of RoundTrip must be true for each file in the folder.
TEST_F(RoundTripTest, EveryExampleComesBackByteForByte) {
  for (const auto& entry : fs::directory_iterator(kExamples)) {
    const std::string name = entry.path().filename().string();
    EXPECT_TRUE(RoundTrip(Copy(name), name)) << name;
  }
}

// 1,000 texts the reader takes, in ten runs of 100 (so that ctest spreads
// them); texts it refuses are passed over. Under Wine, where starting a
// process costs a hundred times more, ten texts a run: the mapping is the
// same code there, and the Linux run covers the thousand.
#if defined(_WIN32)
constexpr int kTextsPerRun = 10;
#else
constexpr int kTextsPerRun = 100;
#endif
class GeneratedRoundTripTest : public RoundTripTest,
                               public ::testing::WithParamInterface<unsigned> {
};

TEST_P(GeneratedRoundTripTest, GeneratedTextsComeBackByteForByte) {
  TextGenerator generator(GetParam());
  int taken = 0;
  // The limit of four tries for each text wanted, 400 for 100, ends the loop when the reader
  // refuses too many. The count after the loop then fails, so a generator that yields mostly
  // refused texts does not pass unnoticed.
  for (int i = 0; i < 4 * kTextsPerRun && taken < kTextsPerRun; ++i) {
    const std::string text = generator.Text();
    const std::string a = Write("a.joboptions", text);
    // Goes into each failure message. To get text i again, start from the same seed and generate
    // the i texts before it too, since they all draw from one generator.
    std::ostringstream what;
    what << "seed " << GetParam() << " text " << i << ":\n" << text;
    if (RoundTrip(a, what.str())) ++taken;
    // Stops at the first text that fails, which keeps the report to that one text.
    if (HasFailure()) return;
  }
  EXPECT_EQ(taken, kTextsPerRun);
}

// Range leaves out its end, so the seeds are 1 to 10.
INSTANTIATE_TEST_SUITE_P(Seeds, GeneratedRoundTripTest,
                         ::testing::Range(1u, 11u));

TEST_F(JsonCommandsTest, GetJsonPrintsOneValueInTheMapping) {
  const std::string file = Copy("standard.joboptions");
  const struct {
    const char* key;
    // A name such as /Left maps to a plain JSON string, while a joboptions string becomes an
    // object with a type and a text, which keeps the two apart on the way back. The braces with
    // pairs that start with a string build an object, the braces with numbers an array.
    ordered_json json;
  } cases[] = {
      {"ColorImageResolution", 150},
      {"ColorImageDict/QFactor", 0.76},
      {"Binding", "Left"},
      {"PDFXRegistryName",
       {{"type", "JoboptionsString"}, {"text", "http://www.color.org"}}},
      {"ColorImageDict/HSamples", {2, 1, 1, 2}},
  };
  for (const auto& c : cases) {
    const ProgramResult result = Run({"get", "--json", file, c.key});
    ASSERT_EQ(result.exitCode, 0) << c.key << result.err;
    EXPECT_EQ(ordered_json::parse(result.out), c.json) << c.key;
  }
  EXPECT_EQ(Run({"get", "--json", file, "NoSuchKey"}).exitCode, 1);
}

TEST_F(JsonCommandsTest, DiffJsonKeepsKeysOfAnyBytes) {
  // The byte FF alone is not valid UTF-8 and cannot stand in JSON text as it is, so the key is
  // expected as K#FF. In the literals, the space after \xFF also ends the hex escape.
  const std::string a =
      Write("a.joboptions", "<< /K\xFF 1 /Same 2 >> setkalderparams\n");
  const std::string b = Write(
      "b.joboptions", "<< /K\xFF 2 /Same 2 /New (x) >> setkalderparams\n");
  const ProgramResult result = Run({"diff", "--json", a, b});
  EXPECT_EQ(result.exitCode, 1) << result.err;
  // A changed key carries the value of A and then that of B. Same is equal in both files and must
  // not appear at all.
  EXPECT_EQ(
      ordered_json::parse(result.out),
      ordered_json::parse(R"({"changed": {"K#FF": [1, 2]}, "only_a": {},)"
                          R"( "only_b": {"New": {"type": "JoboptionsString",)"
                          R"( "text": "x"}}, "lengths": {}})"));
}

TEST_F(JsonCommandsTest, ImportValidatesAndNeverReplacesUnasked) {
  const std::string out = (folder / "out.joboptions").string();
  // Not valid: refused, nothing written, unless --allow-invalid.
  const std::string invalid = R"({"ColorImageResolution": 5000})";
  ProgramResult result = RunWithInput({"import", "-", out}, invalid);
  EXPECT_EQ(result.exitCode, 1) << result.err;
  EXPECT_NE(result.out.find("above the maximum 2400"), std::string::npos)
      << result.out;
  EXPECT_FALSE(fs::exists(out));
  // Unknown keys: refused unless --allow-unknown.
  result = RunWithInput({"import", "-", out}, R"({"Bindng": "Left"})");
  EXPECT_EQ(result.exitCode, 1) << result.err;
  // Printed as validate prints them, with the key meant, and not called
  // valid.
  EXPECT_EQ(result.out,
            "standard input: 1 key the schema does not know\n"
            "  unknown keys: Bindng (did you mean Binding?)\n");
  EXPECT_FALSE(fs::exists(out));
  result = RunWithInput({"import", "--allow-invalid", "-", out}, invalid);
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(Run({"get", out, "ColorImageResolution"}).out, "5000\n");
  // An existing OUT stays unless --force.
  result = RunWithInput({"import", "-", out}, R"({"Binding": "Right"})");
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_NE(result.err.find("--force"), std::string::npos) << result.err;
  EXPECT_EQ(Run({"get", out, "ColorImageResolution"}).out, "5000\n");
  result =
      RunWithInput({"import", "--force", "-", out}, R"({"Binding": "Right"})");
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(Contents(out),
            "<<\r\n  /Binding /Right\r\n>> setkalderparams\r\n<<\r\n>> "
            "setpagedevice\r\n");
  // A refusal of the JSON names its path; OUT stays as it was.
  result = RunWithInput({"import", "--force", "-", out},
                        R"({"ColorImageDict": {"QFactor": null}})");
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_NE(result.err.find("at .ColorImageDict.QFactor: null"),
            std::string::npos)
      << result.err;
  EXPECT_EQ(Run({"get", out, "Binding"}).out, "/Right\n");
}

TEST_F(JsonCommandsTest, ImportToDashPrintsTheSettingsAndWritesNoFile) {
  const std::string out = (folder / "out.joboptions").string();
  const std::string json = R"({"Binding": "Right", "ColorImageDepth": 8})";
  ASSERT_EQ(RunWithInput({"import", "-", out}, json).exitCode, 0);
  const std::string written = Contents(out);
  fs::remove(out);
  const std::string file = Write("in.json", json);
  std::size_t names = 0;
  for (const auto& entry : fs::directory_iterator(folder)) {
    (void)entry;
    ++names;
  }

  ProgramResult result = Run({"import", file, "-"});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.out, written);
  EXPECT_EQ(result.err, "");
  // show --json | import - -: the file's settings back as the writer's text.
  const std::string settings = Copy("office-print.joboptions");
  result = RunWithInput({"import", "--allow-unknown", "-", "-"},
                        Run({"show", "--json", settings}).out);
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.out, Run({"show", settings}).out);
  // Refused settings print none; the problems go to standard error.
  result = RunWithInput({"import", "-", "-"}, R"({"ColorImageDepth": 3})");
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.out, "");
  EXPECT_NE(result.err.find("ColorImageDepth"), std::string::npos)
      << result.err;
  result = Run({"import", file, "-", "--dry-run"});
  EXPECT_EQ(result.exitCode, 64);
  EXPECT_NE(result.err.find("leave out --dry-run"), std::string::npos)
      << result.err;
  std::size_t after = 0;
  for (const auto& entry : fs::directory_iterator(folder)) {
    (void)entry;
    ++after;
  }
  // office-print.joboptions is the one new name.
  EXPECT_EQ(after, names + 1);
  EXPECT_FALSE(fs::exists(out));
}

// A merge patch's problems are printed as validate prints them: unknown
// keys with the key they most likely mean, failures in its words.
TEST_F(JsonCommandsTest, MergePatchUnknownKeysGetTheirSuggestion) {
  const std::string file = Copy("standard.joboptions");
  const ProgramResult merged =
      RunWithInput({"set", file, "--merge", "-"}, R"({"Bindng": "Left"})");
  EXPECT_EQ(merged.exitCode, 1) << merged.err;
  EXPECT_EQ(merged.out, file +
                            ": 1 key the schema does not know\n"
                            "  unknown keys: Bindng (did you mean Binding?)\n");
  // A failure in validate's words, with the value meant.
  const ProgramResult wrong =
      RunWithInput({"set", file, "--merge", "-"}, R"({"Binding": "Rigth"})");
  EXPECT_EQ(wrong.exitCode, 1) << wrong.err;
  EXPECT_EQ(wrong.out, file +
                           ": 1 problem\n"
                           "  Binding: is /Rigth, not one of /Left, /Right; "
                           "did you mean /Right?\n");
}

TEST_F(JsonCommandsTest, MergePatchChangesBindingAndRemovesDescription) {
  const std::string file = Copy("office-print.joboptions");
  const std::string before = Run({"show", "--json", file}).out;
  const std::string patch =
      Write("patch.json", R"({"Binding": "Right", "Description": null})");
  const ProgramResult result = Run({"set", file, "--merge", patch});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  // Applies the same patch by hand to the earlier JSON: a value replaces, null removes.
  // ordered_json compares members in their order, so the check also fails if the other keys change
  // places.
  ordered_json expected = ordered_json::parse(before);
  expected["Binding"] = "Right";
  expected.erase("Description");
  EXPECT_EQ(ordered_json::parse(Run({"show", "--json", file}).out), expected);

  // A nested merge keeps the dictionary's other members; a result that is
  // not valid is refused and nothing is written.
  const ProgramResult nested = RunWithInput(
      {"set", file, "--merge", "-"}, R"({"ColorImageDict": {"QFactor": 0.5}})");
  EXPECT_EQ(nested.exitCode, 0) << nested.err;
  EXPECT_EQ(Run({"get", file, "ColorImageDict/HSamples"}).out, "[2 1 1 2]\n");
  // Taken after the nested merge, so that the comparison below shows what the refused merge alone
  // did. Null removes HSamples, and the dictionary is not valid without it.
  const std::string kept = Contents(file);
  const ProgramResult invalid =
      RunWithInput({"set", file, "--merge", "-"},
                   R"({"ColorImageDict": {"HSamples": null}})");
  EXPECT_EQ(invalid.exitCode, 1);
  EXPECT_NE(invalid.out.find("ColorImageDict/HSamples: is missing"),
            std::string::npos)
      << invalid.out;
  EXPECT_EQ(Contents(file), kept);
  // A patch and a KEY=VALUE argument in one call are a usage error, 64.
  EXPECT_EQ(Run({"set", file, "--merge", patch, "Binding=/Left"}).exitCode, 64);
}

// UTF-16 of UTF-8 text, little- or big-endian, with its mark first.
std::string Utf16WithMark(const std::string& utf8, bool littleEndian) {
  std::string bytes = littleEndian ? "\xFF\xFE" : "\xFE\xFF";
  for (std::size_t at = 0; at < utf8.size(); ++at) {
    char32_t code = static_cast<unsigned char>(utf8[at]);
    if (code >= 0xC0) {  // two-byte sequences are all this test writes
      code =
          (code & 0x1F) << 6 | (static_cast<unsigned char>(utf8[++at]) & 0x3F);
    }
    const char high = static_cast<char>(code >> 8);
    const char low = static_cast<char>(code & 0xFF);
    bytes += littleEndian ? std::string{low, high} : std::string{high, low};
  }
  return bytes;
}

// JSON saved with a UTF-8 or UTF-16 byte-order mark reads as the same
// settings; other text that is not UTF-8 is named, and nothing is written.
TEST_F(JsonCommandsTest, JsonWithAByteOrderMarkIsReadAndOtherTextNamed) {
  const std::string json =
      R"({"Binding": "Right", "Description": {"ENU": )"
      R"({"type": "JoboptionsString", "text": "caf\u00e9 \u00e9t\u00e9"}}})";
  const std::string utf8 =
      "{\"Binding\": \"Right\", \"Description\": {\"ENU\": {\"type\": "
      "\"JoboptionsString\", \"text\": \"caf\xC3\xA9\"}}}";
  for (const std::string& text :
       {json, "\xEF\xBB\xBF" + utf8, Utf16WithMark(utf8, true),
        Utf16WithMark(utf8, false)}) {
    const ProgramResult imported = RunWithInput(
        {"import", "--allow-unknown", "--force", "-", "out.joboptions"}, text);
    EXPECT_EQ(imported.exitCode, 0) << imported.err;
    EXPECT_EQ(Run({"get", (folder / "out.joboptions").string(), "Binding"}).out,
              "/Right\n");
  }
  EXPECT_EQ(
      Run({"get", (folder / "out.joboptions").string(), "Description/ENU"}).out,
      "(caf\xC3\xA9)\n");

  struct Refused {
    std::string text;
    std::string named;
  };
  const std::string noMark = Utf16WithMark(utf8, true).substr(2);
  const std::vector<Refused> refused = {
      {noMark, "looks like UTF-16 or UTF-32 text without a byte-order mark"},
      {"{\"A\":\n \"caf\xE9\"}",
       "is not UTF-8 text: the byte E9 at line 2, column 6"},
      {Utf16WithMark(utf8, true) + "x",
       "is UTF-16 (little-endian) of an odd number of bytes"},
      {std::string("\xFE\xFF\xD8\x00\x00{", 6), "with an unpaired surrogate"},
      {std::string("\xFF\xFE\0\0{\0\0\0", 8), "is UTF-32 text"},
  };
  for (const Refused& r : refused) {
    const ProgramResult imported = RunWithInput(
        {"import", "--allow-unknown", "-", "refused.joboptions"}, r.text);
    EXPECT_EQ(imported.exitCode, 2);
    EXPECT_NE(imported.err.find(r.named), std::string::npos) << imported.err;
    EXPECT_FALSE(fs::exists(folder / "refused.joboptions"));
  }
}

// import JSON - and set ... --output - write the settings text to standard
// output, the bytes a file would get; problems then go to standard error.
TEST_F(JsonCommandsTest, StandardOutputTakesTheSettingsText) {
  const std::string file = Copy("standard.joboptions");
  const std::string before = Contents(file);
  const std::string json = Run({"show", "--json", file}).out;
  const ProgramResult imported = RunWithInput({"import", "-", "-"}, json);
  EXPECT_EQ(imported.exitCode, 0) << imported.err;
  EXPECT_EQ(imported.out, before);

  const ProgramResult set =
      Run({"set", file, "Binding=/Right", "--output", "-"});
  EXPECT_EQ(set.exitCode, 0) << set.err;
  const std::string expected = Write("expected.joboptions", before);
  EXPECT_EQ(Run({"set", expected, "Binding=/Right"}).exitCode, 0);
  EXPECT_EQ(set.out, Contents(expected));
  const ProgramResult merged =
      RunWithInput({"set", file, "--merge", "-", "--output", "-"},
                   R"({"Binding": "Right"})");
  EXPECT_EQ(merged.exitCode, 0) << merged.err;
  EXPECT_EQ(merged.out, Contents(expected));
  EXPECT_EQ(Contents(file), before);

  const ProgramResult invalid =
      Run({"set", file, "ColorImageDepth=3", "--output", "-"});
  EXPECT_EQ(invalid.exitCode, 1);
  EXPECT_EQ(invalid.out, "");
  EXPECT_NE(invalid.err.find("ColorImageDepth: Invalid ImageDepth"),
            std::string::npos)
      << invalid.err;
}

// apply prints each file's name escaped, whatever its bytes.
TEST_F(JsonCommandsTest, ApplyShowsFileNamesEscaped) {
#if defined(_WIN32)
  GTEST_SKIP() << "Windows file names cannot hold control characters";
#endif
  const std::string patch = Write("patch.json", R"({"Binding": "Right"})");
  const std::string file = Copy("standard.joboptions");
  const std::string odd = (folder / "odd\x1B[2J.joboptions").string();
  fs::copy_file(file, odd);
  const std::string missing = (folder / "gone\x1B[31m.joboptions").string();
  const ProgramResult result = Run({"apply", patch, odd, missing});
  EXPECT_EQ(result.exitCode, 2) << result.err;
  EXPECT_EQ(result.out.find('\x1B'), std::string::npos) << result.out;
  EXPECT_NE(result.out.find("odd\\x1B[2J.joboptions: changed"),
            std::string::npos)
      << result.out;
  EXPECT_NE(result.out.find("gone\\x1B[31m.joboptions: not changed"),
            std::string::npos)
      << result.out;
}

TEST_F(JsonCommandsTest, ApplyReportsEachFileAndExitsWithTheWorst) {
  const std::string good = Copy("office-print.joboptions");
  const std::string same = Copy("press-quality.joboptions");
  const std::string bad = Copy("invalid-settings.joboptions");
  const std::string missing = (folder / "missing.joboptions").string();
  const std::string patch = Write("patch.json", R"({"Binding": "Left"})");
  // press-quality binds Left already.
  ASSERT_EQ(Run({"get", same, "Binding"}).out, "/Left\n");
  // Makes sure that the patch has something to change in this file, whatever the example binds.
  ASSERT_EQ(Run({"set", good, "Binding=/Right"}).exitCode, 0);
  const std::string badBefore = Contents(bad);

  // One call covers three outcomes. The refused file sets exit code 1 but does not hold back the
  // change to the good one: each file is written or left by itself.
  ProgramResult result = Run({"apply", patch, good, same, bad});
  EXPECT_EQ(result.exitCode, 1) << result.err;
  EXPECT_NE(result.out.find(good + ": changed\n"), std::string::npos)
      << result.out;
  EXPECT_NE(result.out.find(same + ": unchanged\n"), std::string::npos)
      << result.out;
  EXPECT_NE(result.out.find(bad + ": not changed, "), std::string::npos)
      << result.out;
  EXPECT_EQ(Run({"get", good, "Binding"}).out, "/Left\n");
  EXPECT_EQ(Contents(bad), badBefore);

  // The missing file comes first to show that the run goes on after it. By now good already binds
  // Left from the first run, so it is reported as unchanged, and the exit code 2 comes from the
  // missing file.
  result = Run({"apply", patch, missing, good});
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_NE(result.out.find(missing + ": not changed: cannot read"),
            std::string::npos)
      << result.out;
  EXPECT_NE(result.out.find(good + ": unchanged\n"), std::string::npos);

  result = Run({"apply", "--output", "x", patch, good});
  EXPECT_EQ(result.exitCode, 64);
  EXPECT_NE(result.err.find("--output is not allowed"), std::string::npos);
}

// set --merge, apply and import --force write through the guarded
// rewrite: a file that another program (one that takes no lock) changes
// between the read and the replace is not replaced.
TEST_F(JsonCommandsTest, AFileChangedAfterItsReadIsNotReplaced) {
  const std::string file = Copy("office-print.joboptions");
  const std::string patch = Write("patch.json", R"({"Binding": "Right"})");
  // Other settings than the file's: import writes nothing where they are
  // the same.
  const std::string json =
      Run({"show", "--json", (kExamples / "press-quality.joboptions").string()})
          .out;
  const std::string input = Write("settings.json", json);
  const std::vector<std::vector<std::string>> commands = {
      {"set", file, "--merge", patch},
      {"apply", patch, file},
      {"import", "--force", "--allow-unknown", input, file}};
  const std::string mark = (folder / "held").string();
  for (const std::vector<std::string>& command : commands) {
    const std::string changed =
        "<< /Binding /Left /Changed 1 >> setkalderparams\n";
    WriteText(file, Contents(kExamples / "office-print.joboptions"));
    ProgramSetting setting = Setting();
    setting.environment["PDFSETTINGS_TEST_HOLD_BEFORE_WRITE"] = mark;
    ProgramResult held;
    std::atomic<bool> done = false;
    std::thread run([&] {
      held = Pdfsettings(command, setting);
      done = true;
    });
    // The program makes the mark when it holds; nothing here allocates
    // while the thread may still fork.
    while (!done && access(mark.c_str(), F_OK) != 0) {
      usleep(1000);
    }
    WriteText(file, changed);
    unlink(mark.c_str());
    run.join();
    EXPECT_EQ(held.exitCode, 2) << command[0] << held.out << held.err;
    EXPECT_NE((held.out + held.err).find("changed on disk"), std::string::npos)
        << command[0] << held.out << held.err;
    EXPECT_EQ(Contents(file), changed) << command[0];
  }
}

// The standard schema as the program reads it: its 115 keys, one a line
// with the name first.
TEST_F(JsonCommandsTest, KeysListsTheSchemasKeys) {
  const ProgramResult result = Run({"keys"});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  std::istringstream lines(result.out);
  std::vector<std::string> names;
  std::string line;
  while (std::getline(lines, line)) {
    // Cuts the line at its first blank. If there is none, find_first_of gives npos and substr
    // takes the whole line.
    names.push_back(line.substr(0, line.find_first_of(" \t")));
    if (names.back() == "ColorImageResolution") {
      EXPECT_NE(line.find("int  ImageResolutionType  default 150"),
                std::string::npos)
          << line;
    }
  }
  EXPECT_EQ(names.size(), 115u);
  EXPECT_EQ(names.front(), "CompatibilityLevel");
  EXPECT_NE(std::find(names.begin(), names.end(), "OtherNamespaces"),
            names.end());

  const ProgramResult json = Run({"keys", "--json"});
  ASSERT_EQ(json.exitCode, 0) << json.err;
  const ordered_json keys = ordered_json::parse(json.out);
  ASSERT_EQ(keys.size(), 115u);
  EXPECT_EQ(keys[0]["key"], "CompatibilityLevel");
  EXPECT_EQ(keys[0]["kind"], "real");
  EXPECT_EQ(keys[0]["default"], 1.4);

  // Another schema's keys come from its own text.
  const std::string schema =
      Write("schema.txt",
            "<Small <category int min 1 max 3> PDFSettings <category dict "
            "required <Needed Small> optional <Extra Small Needed int>>>");
  const ProgramResult other = Run({"keys", "--schema", schema});
  EXPECT_EQ(other.exitCode, 0) << other.err;
  // Needed stands in both lists of the schema, as Small among the required and as int among the
  // optional, but is listed once, as required and with type Small. The name column is padded to
  // the longest name, so Extra is followed by three spaces.
  EXPECT_EQ(other.out,
            "Needed  int  Small  required  no default\n"
            "Extra   int  Small  no default\n");
}

TEST_F(JsonCommandsTest, ExplainTellsTypeRangeDefaultAndCheck) {
  const struct {
    const char* key;
    std::vector<std::string> lines;
  } cases[] = {
      {"ColorImageResolution",
       {"ColorImageResolution: Colour image resolution\n  The resolution "
        "to which colour images above the threshold are downsampled.\n  "
        "unit: pixels per inch\n",
        "type ImageResolutionType: int (a whole number), from 9 to 2400 "
        "(both included)",
        "default: 150"}},
      {"CompatibilityLevel",
       {"one of 1.2, 1.3, 1.4, 1.5, 1.6, 1.7",
        "checked by the component itself (CheckCompatibilityLevel",
        "rounded to single precision", "default: 1.4"}},
      {"ColorImageDepth",
       {"CheckImageDepth", "-1, 1, 2, 4, 8, 16", "default: -1"}},
      {"ColorImageDict",
       {"dict (a << dictionary >>) of 9 members", "required QFactor: real",
        "optional Blend"}},
      {"ColorImageDict/HSamples[1]",
       {"SamplingFactorType: int (a whole number), from 1 to 4", "default: 1"}},
      {"OtherNamespaces[0]",
       {"union: a value of one of TessalineDict, VNandPMCommonDict",
        "alternative PagemoorDict: dict"}},
  };
  for (const auto& c : cases) {
    const ProgramResult result = Run({"explain", c.key});
    EXPECT_EQ(result.exitCode, 0) << c.key << result.err;
    for (const std::string& line : c.lines) {
      EXPECT_NE(result.out.find(line), std::string::npos)
          << c.key << ": " << line << "\n"
          << result.out;
    }
  }
  const ProgramResult json = Run({"explain", "--json", "ColorImageResolution"});
  ASSERT_EQ(json.exitCode, 0) << json.err;
  EXPECT_EQ(ordered_json::parse(json.out),
            ordered_json::parse(
                R"({"key": "ColorImageResolution", "label": "Colour image)"
                R"( resolution", "description": "The resolution to which)"
                R"( colour images above the threshold are downsampled.",)"
                R"( "unit": "pixels per inch", "types": [{"type":)"
                R"( "ImageResolutionType", "category": "int", "min": 9,)"
                R"( "max": 2400}], "default": 150})"));
  const ProgramResult unknown = Run({"explain", "ColourImageResolution"});
  EXPECT_EQ(unknown.exitCode, 1);
  EXPECT_NE(unknown.err.find("no key ColourImageResolution"),
            std::string::npos);
}

}  // namespace
}  // namespace pdfcli_test
