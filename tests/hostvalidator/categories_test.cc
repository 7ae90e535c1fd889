// Categories, constraints and failure texts: what passes, and the exact
// text of what fails, for each category and each constraint.
#include <cmath>
#include <string>
#include <vector>

#include "hostvalidator/validator_test.h"

namespace {

using hostvalidator::Held;
using Failures = std::vector<std::string>;

// Runs values through validators built from small schemas and compares the complete list of
// failure texts, so wording, order and number of failures are all fixed. Table tests hand their
// rows to a shared helper, which builds one validator and reads each value from its text form.
// Values that the text form cannot express, such as NaN or bindata, are made through the host
// procedures instead. A failure is a key, a blank and a message; the key of the validated object
// itself is empty, which is why many expected texts begin with a blank.
struct Case {
  const char* value;  // CreateFromText text
  const char* type;
  Failures expected;
};

class CategoriesTest : public ValidatorTest {
 protected:
  // One validator serves all rows, so a row also shows that earlier failures leave nothing behind.
  // An empty expected list means the value passes.
  void Expect(const std::string& schema, const std::vector<Case>& cases) {
    Held validator = NewValidator(schema);
    for (const Case& c : cases) {
      EXPECT_EQ(FailuresOf(validator, c.value, c.type), c.expected)
          << c.type << " " << c.value;
    }
  }
};

// These types carry a category and no constraint, so a failure can come only from the kind of the
// value.
const char* const kCategorySchema =
    "<I <category int> R <category real> S <category string>"
    " B <category bindata> A <category array> D <category dict>>";

// A word of 400 digits reads as an infinity.
const std::string kHuge = "1" + std::string(400, '0');
// Built from the constant above, which must stay first: globals in one source file are initialised
// in the order they are defined.
const std::string kMinusHuge = "-" + kHuge;

TEST_F(CategoriesTest, EachCategoryTakesItsKindOfValue) {
  // The table keeps bare pointers into the two huge strings, which works because those are
  // constants that outlive the test.
  Expect(kCategorySchema,
         {
             {"5", "I", {}},
             {"-3", "I", {}},
             {"0", "I", {}},
             {"1.5", "I", {" is 1.5, not a whole number"}},
             {"x", "I", {" is a string, not a number"}},
             {"[1]", "I", {" is an array, not a number"}},
             {"<>", "I", {" is a dictionary, not a number"}},
             {kHuge.c_str(), "I", {" is inf, not a finite number"}},
             {kMinusHuge.c_str(), "R", {" is -inf, not a finite number"}},
             {"1.5", "R", {}},
             {"-7", "R", {}},
             {"(1.5)", "R", {" is a string, not a number"}},
             {"abc", "S", {}},
             {"()", "S", {}},
             {"5", "S", {" is a number, not a string"}},
             {"x", "B", {" is a string, not a bindata"}},
             {"[1 x <a 1>]", "A", {}},
             {"x", "A", {" is a string, not an array"}},
             {"<>", "D", {}},
             {"[]", "D", {" is an array, not a dictionary"}},
             // The category words are types too.
             {"4", "int", {}},
             {"4.5", "int", {" is 4.5, not a whole number"}},
             {"4.5", "real", {}},
             {"x", "real", {" is a string, not a number"}},
         });
}

TEST_F(CategoriesTest, NaNIsNoNumberOfEitherCategory) {
  Held validator = NewValidator(kCategorySchema);
  // The text syntax has no way to write NaN, since the word nan would read as a string, so the
  // number is made directly.
  Held nan(procs, procs.number.NewPOSNumber(std::nan("")));
  EXPECT_EQ(FailuresOf(validator, nan, "R"),
            Failures{" is nan, not a finite number"});
  EXPECT_EQ(FailuresOf(validator, nan, "I"),
            Failures{" is nan, not a finite number"});
}

TEST_F(CategoriesTest, OtherPosKindsAreNamedInTheMessage) {
  Held validator = NewValidator(kCategorySchema);
  // Neither a bindata nor a Unicode string can come from a text, so both are made through their
  // own procedures.
  Held bindata(procs,
               procs.bindata.NewPOSBinData("JoboptionsString", "abc", 3));
  static const uint8_t kUtf16[] = {0xFE, 0xFF, 0, 'a', 0, 0};
  Held unicode(procs, procs.unicode.NewPOSUnicodeString(kUtf16));
  EXPECT_EQ(FailuresOf(validator, bindata, "B"), Failures{});
  EXPECT_EQ(FailuresOf(validator, bindata, "S"),
            Failures{" is a bindata, not a string"});
  EXPECT_EQ(FailuresOf(validator, unicode, "S"),
            Failures{" is a Unicode string, not a string"});
  // Even a missing value gives an ordinary failure text, with its own words in place of a kind.
  EXPECT_EQ(FailuresOf(validator, nullptr, "D"),
            Failures{" is no POS value, not a dictionary"});
}

// A list of types after membertype fixes the length and the type of each position, while a single
// type name applies to all members of an array of any length. Twice names one member as required
// and as optional with different types, and Ignored carries constraints that mean nothing for a
// string.
const char* const kConstraintSchema =
    "<Min <category int min 9> Max <category real max 2400>"
    " Both <category int min 1 max 4> Excl <category real minexcl 0>"
    " Ints <category int oneof [-1 1 2 4 8 16]>"
    " Reals <category real oneof [1.2 1.3]>"
    " Words <category string oneof [Left Right]>"
    " Nothing <category string oneof []>"
    " Pos <category array membertype [int real Words]>"
    " Each <category array membertype Words>"
    " Dict <category dict required <x real y real> optional <z Words>>"
    " Empty <category dict>"
    " Twice <category dict required <a int> optional <a Words b int>>"
    " Ignored <category string min 5 membertype 7 set 8>>";

TEST_F(CategoriesTest, NumberConstraints) {
  // The rows sit on both sides of each limit: min and max accept the limit itself, minexcl does
  // not. 4.5 breaks two rules of Both, but only the whole-number failure is reported.
  Expect(kConstraintSchema,
         {
             {"9", "Min", {}},
             {"5", "Min", {" is 5, below the minimum 9"}},
             {"2400", "Max", {}},
             {"2400.5", "Max", {" is 2400.5, above the maximum 2400"}},
             {"1", "Both", {}},
             {"4", "Both", {}},
             {"0", "Both", {" is 0, below the minimum 1"}},
             {"5", "Both", {" is 5, above the maximum 4"}},
             // One failure per value, the first constraint it fails.
             {"4.5", "Both", {" is 4.5, not a whole number"}},
             {"0.001", "Excl", {}},
             {"0", "Excl", {" is 0, not above the exclusive minimum 0"}},
             {"-1", "Excl", {" is -1, not above the exclusive minimum 0"}},
             {"-1", "Ints", {}},
             {"16", "Ints", {}},
             {"3", "Ints", {" is 3, not one of -1, 1, 2, 4, 8, 16"}},
             {"1.3", "Reals", {}},
             {"1.25", "Reals", {" is 1.25, not one of 1.2, 1.3"}},
         });
}

TEST_F(CategoriesTest, TextAndBinDataConstraints) {
  Expect(kConstraintSchema,
         {
             {"Left", "Words", {}},
             {"Middle", "Words", {" is Middle, not one of Left, Right"}},
             {"(left)", "Words", {" is left, not one of Left, Right"}},
             {"x", "Nothing", {" is x, and no value is allowed"}},
             // Constraints of other categories are ignored.
             {"x", "Ignored", {}},
         });
  // For bindata, oneof compares the type name and not the bytes.
  Held validator = NewValidator(
      "<J <category bindata oneof [JoboptionsString]>"
      " U <category bindata oneof [JoboptionsUnicodeString "
      "JoboptionsString]>>");
  // No bytes at all, yet it passes, because its type name is in the list.
  Held plain(procs, procs.bindata.NewPOSBinData("JoboptionsString", "", 0));
  Held other(procs, procs.bindata.NewPOSBinData("Other", "x", 1));
  EXPECT_EQ(FailuresOf(validator, plain, "J"), Failures{});
  EXPECT_EQ(FailuresOf(validator, plain, "U"), Failures{});
  EXPECT_EQ(FailuresOf(validator, other, "U"),
            Failures{" is of type Other, not one of JoboptionsUnicodeString, "
                     "JoboptionsString"});
}

TEST_F(CategoriesTest, ArrayMembertypes) {
  // A wrong length does not stop the member checks: [x] reports its length and also its first
  // member. Members beyond the list have no type to be checked against, so [1 2 Left Right]
  // reports the length alone.
  Expect(kConstraintSchema,
         {
             {"[1 2.5 Left]", "Pos", {}},
             {"[1 2.5]", "Pos", {" has 2 members, not 3"}},
             {"[1]", "Pos", {" has 1 member, not 3"}},
             {"[1 2 Left Right]", "Pos", {" has 4 members, not 3"}},
             {"[1.5 2 Up]",
              "Pos",
              {"[0] is 1.5, not a whole number",
               "[2] is Up, not one of Left, Right"}},
             {"[x]",
              "Pos",
              {" has 1 member, not 3", "[0] is a string, not a number"}},
             {"[Left Right Left]", "Each", {}},
             {"[]", "Each", {}},
             {"[Left 5 Up]",
              "Each",
              {"[1] is a number, not a string",
               "[2] is Up, not one of Left, Right"}},
         });
}

TEST_F(CategoriesTest, DictionaryMembersAreStrict) {
  // The failures of one dictionary are all collected, not just the first. In Twice, the value Left
  // would fit the optional listing of a, so its failure proves that the required listing decides.
  Expect(kConstraintSchema,
         {
             {"<x 1 y 2>", "Dict", {}},
             {"<y 2 z Left x 1>", "Dict", {}},
             {"<x 1>", "Dict", {"y is missing"}},
             {"<>", "Dict", {"x is missing", "y is missing"}},
             // Members present first, in the value's order, then the
             // missing ones in the schema's order.
             {"<y (a) w 1 z Up>",
              "Dict",
              {"y is a string, not a number", "w is not allowed here",
               "z is Up, not one of Left, Right", "x is missing"}},
             // A member listed as required and as optional is required.
             {"<a 1 b 2>", "Twice", {}},
             {"<b 2>", "Twice", {"a is missing"}},
             {"<a Left>", "Twice", {"a is a string, not a number"}},
             // A dictionary type without members takes only the empty one.
             {"<a 1>", "Empty", {"a is not allowed here"}},
         });
}

TEST_F(CategoriesTest, ManyMembersFollowTheSameRules) {
  // More members than are compared in turn: they are looked up by index.
  // `full` lists every required member but m3 and m5.
  std::string required, optional, full;
  // Builds 12 required and 12 optional names; the schema then adds m5 to the optional ones. m3 and
  // m5 are left out of full so that each check below can add them, spoil them or leave them out.
  for (int i = 0; i < 12; ++i) {
    required += " m" + std::to_string(i) + " int";
    optional += " o" + std::to_string(i) + " W";
    if (i != 3 && i != 5) full += " m" + std::to_string(i) + " 1";
  }
  const std::string schema =
      "<W <category string> D <category dict required <" + required +
      "> optional <" + optional + " m5 W>>>";
  Held validator = NewValidator(schema);
  EXPECT_EQ(FailuresOf(validator, "<m3 1 m5 1" + full + " o7 x>", "D"),
            Failures{});
  EXPECT_EQ(FailuresOf(validator, "<m5 1" + full + " o7 x>", "D"),
            Failures{"m3 is missing"});
  // m5 is listed as optional too, and stays a required int.
  EXPECT_EQ(FailuresOf(validator, "<m3 1" + full + ">", "D"),
            Failures{"m5 is missing"});
  // The string x would suit the optional listing of m5, so this failure shows that the required
  // int still wins when names are looked up by index.
  EXPECT_EQ(FailuresOf(validator, "<m3 1" + full + " m5 x>", "D"),
            Failures{"m5 is a string, not a number"});
  // Both failures follow the order of the value: the unknown q stands before o11.
  EXPECT_EQ(
      FailuresOf(validator, "<m3 1 m5 1" + full + " q 1 o11 2>", "D"),
      (Failures{"q is not allowed here", "o11 is a number, not a string"}));
}

TEST_F(CategoriesTest, KeysArePathsFromTheValidatedObject) {
  // A member name is joined with '/', and an array position is added as [n], counted from 0. The
  // validated object adds nothing, so a key begins with the first member below it.
  Held validator = NewValidator(
      "<F <category int min 1 max 4> Samples <category array membertype [F F "
      "F F]> DCT <category dict required <QFactor real HSamples Samples>>"
      " List <category array membertype DCT>"
      " Top <category dict optional <ColorImageDict DCT Dicts List>>>");
  // In the second dictionary of Dicts the first sample is an array and QFactor is absent. The bad
  // sample comes first, because members that are present are reported before missing ones.
  EXPECT_EQ(
      FailuresOf(validator,
                 "<ColorImageDict <QFactor x HSamples [2 1 5 2]>"
                 " Dicts [<QFactor 1 HSamples [1 1 1 1]> <HSamples [[1] 1 1 "
                 "1]>]>",
                 "Top"),
      (Failures{"ColorImageDict/QFactor is a string, not a number",
                "ColorImageDict/HSamples[2] is 5, above the maximum 4",
                "Dicts[1]/HSamples[0] is an array, not a number",
                "Dicts[1]/QFactor is missing"}));
  // A root array's members.
  Held list = NewValidator("<L <category array membertype int>>");
  // With no member name above it, the key is the bare position.
  EXPECT_EQ(FailuresOf(list, "[1 x]", "L"),
            Failures{"[1] is a string, not a number"});
}

TEST_F(CategoriesTest, MemberNamesAreEscapedInKeys) {
  Held validator = NewValidator(
      "<D <category dict required <(x y) int>> E <category dict>"
      " N <category dict optional <(a/b) D>>>");
  // The blank, '/', '#', '[' and ']' would be confused with the key's own marks, so each becomes
  // '#' and two upper-case hex digits: 20, 2F, 23, 5B and 5D.
  EXPECT_EQ(FailuresOf(validator, "<(a b/c#[d]) 1>", "E"),
            Failures{"a#20b#2Fc#23#5Bd#5D is not allowed here"});
  EXPECT_EQ(FailuresOf(validator, "<>", "D"), Failures{"x#20y is missing"});
  // The slash inside the name is written as #2F, so the one plain '/' left is the step into the
  // inner dictionary.
  EXPECT_EQ(FailuresOf(validator, "<(a/b) <>>", "N"),
            Failures{"a#2Fb/x#20y is missing"});
  // Bytes outside the printable ASCII range are escaped one by one, so a two-byte UTF-8 character
  // becomes two escapes. '!' and '~', the ends of the visible range, stay as they are.
  EXPECT_EQ(FailuresOf(validator, "<(\t\x7f\xc3\xa9~!) 1>", "E"),
            Failures{"#09#7F#C3#A9~! is not allowed here"});
}

TEST_F(CategoriesTest, LongTextsAreCutInMessages) {
  Held validator = NewValidator("<W <category string oneof [a]>>");
  // The quoted value is cut to 64 characters in all, 61 of its own and three dots.
  std::string word(100, 'x');
  EXPECT_EQ(FailuresOf(validator, word, "W"),
            Failures{" is " + std::string(61, 'x') + "..., not one of a"});
  std::string many = "<W <category string oneof [";
  // The 400 words joined by commas come to well over 3000 characters, so the message has to be
  // cut.
  for (int i = 0; i < 400; ++i) many += "word" + std::to_string(i) + " ";
  Held wide = NewValidator(many + "]>>");
  Failures failures = FailuresOf(wide, "x", "W");
  ASSERT_EQ(failures.size(), 1u);
  // The limit of 1024 covers the message with its three dots; the extra 1 is the blank after the
  // empty key.
  EXPECT_EQ(failures[0].size(), 1u + 1024u);
  EXPECT_TRUE(failures[0].ends_with("...")) << failures[0];
}

}  // namespace

namespace {

TEST_F(CategoriesTest, LongOneofListsAreLookedUp) {
  std::string words, numbers, allowed, allowedNumbers;
  // The words run from w0 to w39, but the numbers run down from 40 to 1. A lookup that sorted the
  // list for searching must still print it in the schema's order.
  for (int i = 0; i < 40; ++i) {
    words += " w" + std::to_string(i);
    numbers += " " + std::to_string(40 - i);
    allowed += (i == 0 ? "w" : ", w") + std::to_string(i);
    allowedNumbers += std::to_string(40 - i) + ", ";
  }
  const std::string notAWord = " is w40, not one of " + allowed;
  // allowedNumbers already ends with a comma and a blank, so the last member is simply appended.
  const std::string notANumber = " is 41, not one of " + allowedNumbers + "-0";
  // The list ends in -0, and the row with 0 must find it: the two zeros are equal as numbers
  // although their bits differ. w40 and 41 lie just outside the lists.
  Expect("<W <category string oneof [" + words + "]> N <category int oneof [" +
             numbers + " -0]>>",
         {
             {"w0", "W", {}},
             {"w39", "W", {}},
             {"1", "N", {}},
             {"40", "N", {}},
             {"0", "N", {}},
             {"w40", "W", {notAWord}},
             {"41", "N", {notANumber}},
         });
}

}  // namespace
