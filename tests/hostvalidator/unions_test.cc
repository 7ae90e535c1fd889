// Unions: alternatives tried in order, one failure at the union value's own
// key naming the types tried and the closest alternative's first failure,
// and bounded work however unions nest.
#include <string>
#include <vector>

#include "hostvalidator/validator_test.h"

namespace {

using hostvalidator::Held;
using Failures = std::vector<std::string>;

// A small model of the settings' namespace dictionaries.
const char* const kNamespaces =
    "<Flag <category string oneof [true false]>"
    " Names <category array>"
    " Webbrel <category dict optional <Namespace Names HonorBaseURL Flag>>"
    " Pagemoor <category dict optional <Namespace Names IncludeSlug Flag"
    " OmitPlacedPDF Flag>>"
    " Element <category union set [Webbrel Pagemoor]>"
    " Elements <category array membertype Element>"
    " Settings <category dict optional <OtherNamespaces Elements>>>";

class UnionsTest : public ValidatorTest {};

TEST_F(UnionsTest, AValueFittingAnyAlternativePasses) {
  Held validator = NewValidator(kNamespaces);
  EXPECT_EQ(FailuresOf(validator,
                       "<OtherNamespaces [<HonorBaseURL true> <IncludeSlug "
                       "false> <> <Namespace []>]>",
                       "Settings"),
            Failures{});
}

TEST_F(UnionsTest, NoFitGivesOneFailureWithTheClosestAlternative) {
  Held validator = NewValidator(kNamespaces);
  // Webbrel fails twice (two members it does not list), Pagemoor once; then
  // both once, and the first one tried is the closest.
  EXPECT_EQ(
      FailuresOf(validator,
                 "<OtherNamespaces [<IncludeSlug maybe OmitPlacedPDF false> "
                 "<> <HonorBaseURL 1>]>",
                 "Settings"),
      (Failures{"OtherNamespaces[0] fits none of Webbrel, Pagemoor (as "
                "Pagemoor: IncludeSlug is maybe, not one of true, false)",
                "OtherNamespaces[2] fits none of Webbrel, Pagemoor (as "
                "Webbrel: HonorBaseURL is a number, not a string)"}));
}

// The alternative that knows more of the members is the closest even with
// more failures: Pagemoor knows IncludeSlug and OmitPlacedPDF (three
// failures), Webbrel only HonorBaseURL (two).
TEST_F(UnionsTest, TheAlternativeThatKnowsMostMembersIsTheClosest) {
  Held validator = NewValidator(kNamespaces);
  EXPECT_EQ(FailuresOf(validator,
                       "<OtherNamespaces [<IncludeSlug 1 OmitPlacedPDF 2 "
                       "HonorBaseURL true>]>",
                       "Settings"),
            Failures{"OtherNamespaces[0] fits none of Webbrel, Pagemoor (as "
                     "Pagemoor: IncludeSlug is a number, not a string)"});
  // Knowing as many (two each), the fewer failures win: Pagemoor's two
  // against Webbrel's three.
  EXPECT_EQ(FailuresOf(validator,
                       "<OtherNamespaces [<Namespace 1 HonorBaseURL 1 "
                       "IncludeSlug true>]>",
                       "Settings"),
            Failures{"OtherNamespaces[0] fits none of Webbrel, Pagemoor (as "
                     "Pagemoor: Namespace is a number, not an array)"});
}

TEST_F(UnionsTest, ATieGoesToTheFirstAlternative) {
  Held validator = NewValidator(kNamespaces);
  EXPECT_EQ(FailuresOf(validator, "<OtherNamespaces [<Other 1>]>", "Settings"),
            Failures{"OtherNamespaces[0] fits none of Webbrel, Pagemoor (as "
                     "Webbrel: Other is not allowed here)"});
  // The value's own failure has no key of its own in the message.
  EXPECT_EQ(FailuresOf(validator, "x", "Element"),
            Failures{" fits none of Webbrel, Pagemoor (as Webbrel: is a "
                     "string, not a dictionary)"});
}

TEST_F(UnionsTest, AlternativesAreTriedInOrderAndTheFirstFitEndsTheTrial) {
  static int probes;
  probes = 0;
  Held validator = NewValidator(
      "<U <category union set [int Probe real]>"
      " V <category union set [Probe int]>>");
  POSValidatorCheckProc probe = [](POSObject, void*, KOBSharedBuffer) {
    ++probes;
    return int32_t{0};
  };
  ASSERT_EQ(Register(validator, "Probe", probe), 1);
  EXPECT_EQ(FailuresOf(validator, "5", "U"), Failures{});
  EXPECT_EQ(probes, 0);
  EXPECT_EQ(FailuresOf(validator, "5.5", "U"), Failures{});
  EXPECT_EQ(probes, 1);
  EXPECT_EQ(FailuresOf(validator, "x", "V"),
            Failures{" fits none of Probe, int (as Probe: is not a valid "
                     "Probe)"});
}

TEST_F(UnionsTest, NestedUnionsReportAtTheOuterValueOnly) {
  Held validator = NewValidator(
      "<Inner <category union set [int Word]> Word <category string oneof "
      "[a]> Outer <category union set [List Inner]> List <category array "
      "membertype Inner>>");
  EXPECT_EQ(FailuresOf(validator, "[1 a 2]", "Outer"), Failures{});
  EXPECT_EQ(FailuresOf(validator, "[1 b]", "Outer"),
            Failures{" fits none of List, Inner (as List: [1] fits none of "
                     "int, Word (as int: is a string, not a number))"});
}

// Each level of a deep value is a union of two dictionary types whose
// member is that union again, and a check procedure that counts its calls:
// tried naively the alternatives would cost 2 to the power of the depth;
// with the outcome of each (value, union) kept, the probe runs once per
// level.
TEST_F(UnionsTest, NestedUnionsCostEachValueOnce) {
  static int probes;
  probes = 0;
  Held validator = NewValidator(
      "<U <category union set [A B Probe]>"
      " A <category dict optional <m U>>"
      " B <category dict optional <m U n int>>>");
  POSValidatorCheckProc probe = [](POSObject, void*, KOBSharedBuffer) {
    ++probes;
    return int32_t{0};
  };
  ASSERT_EQ(Register(validator, "Probe", probe), 1);
  constexpr int kLevels = 60;
  std::string value = "x";
  for (int i = 0; i < kLevels; ++i) value = "<m " + value + ">";
  Failures failures = FailuresOf(validator, value, "U");
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_TRUE(failures[0].starts_with(
      " fits none of A, B, Probe (as A: m fits none of A, B, Probe (as A: m "))
      << failures[0];
  EXPECT_EQ(probes, kLevels + 1);
}

// Alternatives of scalar unions chained two by two: 2^200 ways to reach
// the last union, each union tried once.
TEST_F(UnionsTest, ChainedScalarUnionsCostEachUnionOnce) {
  static int probes;
  probes = 0;
  std::string schema = "<";
  constexpr int kUnions = 200;
  for (int i = 0; i < kUnions; ++i) {
    std::string next = "U" + std::to_string(i + 1);
    schema += "U" + std::to_string(i) + " <category union set [" + next + " " +
              next + "]> ";
  }
  schema += "U" + std::to_string(kUnions) + " <category union set [Probe]>>";
  Held validator = NewValidator(schema);
  POSValidatorCheckProc probe = [](POSObject, void*, KOBSharedBuffer) {
    ++probes;
    return int32_t{0};
  };
  ASSERT_EQ(Register(validator, "Probe", probe), 1);
  EXPECT_EQ(FailuresOf(validator, "1", "U0").size(), 1u);
  EXPECT_EQ(probes, 1);
}

}  // namespace

namespace {

// 3000 alternatives for each of 1000 values need far more trial checks than
// one validation may make: the trials in progress give up, and the unions
// left fail without being tried, each with one failure.
TEST_F(UnionsTest, TrialsEndWhenTheirWorkBudgetIsSpent) {
  std::string set;
  for (int i = 0; i < 3000; ++i) set += " A";
  Held validator =
      NewValidator("<A <category int min 10> U <category union set [" + set +
                   "]> L <category array membertype U>>");
  std::string value = "[";
  for (int i = 0; i < 1000; ++i) value += " 1";
  Failures failures = FailuresOf(validator, value + "]", "L");
  ASSERT_EQ(failures.size(), 1000u);
  EXPECT_TRUE(failures[0].starts_with("[0] fits none of A, A, A, "));
  EXPECT_TRUE(failures[0].ends_with("...")) << failures[0];
  EXPECT_EQ(failures[999],
            "[999] type U was not tried: this validation's unions took too "
            "much work");
  // Each call has a budget of its own.
  EXPECT_EQ(FailuresOf(validator, "[10 11]", "L"), Failures{});
}

}  // namespace
