// Schemas and values that callers get wrong: each fault gives one failure
// at the key concerned, never a crash or an endless walk.
#include <string>
#include <vector>

#include "hostvalidator/validator_test.h"

namespace {

using hostvalidator::Held;
using Failures = std::vector<std::string>;

// Tables of cases and values built by hand go through FailuresOf, and mostly the whole list of
// texts is compared, so an extra or misplaced failure shows as well as a missing one. A text is
// the key, a blank and the fault; at the root the key is empty and the text starts with the blank.
// In a Case, type names the schema entry that value is checked against, and an empty expected list
// means the value passes. Shapes beyond the text form, such as a value inside itself, are built
// with the array and dict procedures, and cycles are taken apart again before the handles go.
struct Case {
  const char* schema;
  const char* value;
  const char* type;
  Failures expected;
};

class RobustnessTest : public ValidatorTest {};

TEST_F(RobustnessTest, FaultyTypesGiveOneFailureAtTheValue) {
  // A faulty type is reported once at the value, before its members are looked at: [1 2] against a
  // membertype with a bad entry gives one failure, not two, and <> fails a bad required although
  // it has no members. In the last case the count is reported first, then [0] passes as int and
  // [1] meets Bad; [2] has no type to be checked against.
  const Case cases[] = {
      {"<T <category dict optional <a Nope>>>",
       "<a 1>",
       "T",
       {"a type Nope is not defined"}},
      {"<T <category int>>", "1", "Missing", {" type Missing is not defined"}},
      {"<T 5>", "1", "T", {" type T is not a dictionary"}},
      {"<T <min 1>>", "1", "T", {" type T has no known category"}},
      {"<T <category float>>", "1", "T", {" type T has no known category"}},
      {"<T <category [int]>>", "1", "T", {" type T has no known category"}},
      {"<T <category int min x>>",
       "1",
       "T",
       {" type T has a min that is not a number"}},
      {"<T <category real max <>>>",
       "1",
       "T",
       {" type T has a max that is not a number"}},
      {"<T <category real minexcl []>>",
       "1",
       "T",
       {" type T has a minexcl that is not a number"}},
      {"<T <category int oneof 5>>",
       "1",
       "T",
       {" type T has a oneof that is not an array of numbers"}},
      {"<T <category int oneof [1 a]>>",
       "1",
       "T",
       {" type T has a oneof that is not an array of numbers"}},
      {"<T <category string oneof [a 1]>>",
       "a",
       "T",
       {" type T has a oneof that is not an array of names"}},
      {"<T <category array membertype 5>>",
       "[]",
       "T",
       {" type T has a membertype that is neither a type name nor an array "
        "of type names"}},
      {"<T <category array membertype [int <>]>>",
       "[1 2]",
       "T",
       {" type T has a membertype that is neither a type name nor an array "
        "of type names"}},
      {"<T <category dict required 5>>",
       "<>",
       "T",
       {" type T has a required that is not a dictionary of type names"}},
      {"<T <category dict optional <a 5>>>",
       "<>",
       "T",
       {" type T has a optional that is not a dictionary of type names"}},
      {"<T <category union>>", "1", "T", {" type T has no set"}},
      {"<T <category union set []>>", "1", "T", {" type T has an empty set"}},
      {"<T <category union set int>>",
       "1",
       "T",
       {" type T has a set that is not an array of type names"}},
      // A faulty type fails only where it is used.
      {"<T <category array membertype [int Bad]> Bad <category nothing>>",
       "[1 2 3]",
       "T",
       {" has 3 members, not 2", "[1] type Bad has no known category"}},
  };
  for (const Case& c : cases) {
    // Given schema text instead of a validator, FailuresOf works on that row's schema alone, so no
    // row affects the next.
    EXPECT_EQ(FailuresOf(c.schema, c.value, c.type), c.expected) << c.schema;
  }
}

TEST_F(RobustnessTest, UnionsReachingThemselvesAreCycles) {
  // A cycle is a union met again for the same value. With x as V, the walk goes from V to U, where
  // int does not fit, and back to V, so V is at fault. In W only U is circular, so W can go on to
  // int, which takes 1 but not x. L and D come back to themselves one level deeper in the value
  // each time.
  const Case cases[] = {
      {"<U <category union set [U]>>",
       "1",
       "U",
       {" type U is defined in terms of itself"}},
      {"<U <category union set [int V]> V <category union set [U]>>",
       "x",
       "V",
       {" type V is defined in terms of itself"}},
      // Even when an alternative before the cycle would fit.
      {"<U <category union set [int U]>>",
       "1",
       "U",
       {" type U is defined in terms of itself"}},
      // A union that only leads to a cycle is no cycle itself.
      {"<W <category union set [U int]> U <category union set [U]>>",
       "x",
       "W",
       {" fits none of U, int (as U: type U is defined in terms of itself)"}},
      {"<W <category union set [U int]> U <category union set [U]>>",
       "1",
       "W",
       {}},
      // Types that recurse through values are no cycles: values end.
      {"<L <category array membertype L>>", "[[[] []] []]", "L", {}},
      {"<D <category dict optional <d D>>>",
       "<d <d <d 1>>>",
       "D",
       {"d/d/d is a number, not a dictionary"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FailuresOf(c.schema, c.value, c.type), c.expected) << c.schema;
  }
}

TEST_F(RobustnessTest, UnionsNestAtMost256Levels) {
  // Makes the given number of unions, each with the next type as its sole alternative, and an int
  // at the end: chain(2) is U0 to U1 to U2, where U2 is the int.
  auto chain = [](int unions) {
    std::string schema = "<";
    for (int i = 0; i < unions; ++i) {
      schema += "U" + std::to_string(i) + " <category union set [U" +
                std::to_string(i + 1) + "]> ";
    }
    return schema + "U" + std::to_string(unions) + " <category int>>";
  };
  // U0 to U255 are the 256 unions allowed, and U256 is the int that takes 5.
  EXPECT_EQ(FailuresOf(chain(256), "5", "U0"), Failures{});
  Failures failures = FailuresOf(chain(257), "5", "U0");
  // The limit is hit far down the chain, but each union wraps the failure of the one below, so a
  // single text comes out at the root. It is long, hence only its start is compared.
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_TRUE(failures[0].starts_with(" fits none of U1 (as U1: fits none "))
      << failures[0];
  // Begun one union further in, the same chain is short enough.
  EXPECT_EQ(FailuresOf(chain(257), "5", "U1"), Failures{});
}

// Values nested as deep as the text reader allows, then one level more,
// made with the array procedures.
TEST_F(RobustnessTest, ValuesNestAtMost256Levels) {
  Held validator = NewValidator("<L <category array membertype L>>");
  // Counts the outermost array as level 1, so nested(1) is [] and nested(3) is [[[]]]. Only the
  // outermost needs a Held, as each further array is kept by the one it is appended to.
  auto nested = [this](int levels) {
    Held outer(procs, procs.array.NewPOSArray());
    POSObject inner = outer;
    for (int i = 1; i < levels; ++i) {
      POSObject next = procs.array.NewPOSArray();
      procs.array.Append(inner, next);
      inner = next;
    }
    return outer;
  };
  EXPECT_EQ(FailuresOf(validator, nested(256), "L"), Failures{});
  std::string key;
  // The 257th array lies 256 steps below the root, just as the second of two would be at [0], so
  // the key has 256 parts.
  for (int i = 0; i < 256; ++i) key += "[0]";
  EXPECT_EQ(FailuresOf(validator, nested(257), "L"),
            Failures{key + " nests deeper than 256 levels"});
}

TEST_F(RobustnessTest, AValueContainingItselfFailsThere) {
  Held validator = NewValidator(
      "<L <category array membertype L> D <category dict optional <x D y "
      "D>>>");
  Held array(procs, procs.array.NewPOSArray());
  procs.array.Append(array, array);
  EXPECT_EQ(FailuresOf(validator, array, "L"), Failures{"[0] contains itself"});
  // The array holds a reference to itself, which would keep it alive after the Held lets go;
  // taking the member out breaks the cycle.
  procs.array.Remove(array, 0);

  Held dict = Parse("<x <>>");
  KOBStringAtom y = procs.atoms.NewStringAtom("y");
  KOBStringAtom x = procs.atoms.NewStringAtom("x");
  // The inner dictionary still belongs to dict, so it is used without a Held and not released
  // here.
  POSObject inner = procs.dict.Get(dict, x);
  procs.dict.Put(inner, x, dict);
  procs.dict.Put(inner, y, dict);
  procs.dict.Put(dict, y, dict);
  // Three members lead back to dict: two in the inner dictionary and one in dict itself. Each is
  // reported at its own key and the walk carries on with the next member instead of stopping at
  // the first.
  EXPECT_EQ(FailuresOf(validator, dict, "D"),
            (Failures{"x/x contains itself", "x/y contains itself",
                      "y contains itself"}));
  // x stays in dict, so the inner dictionary is still alive while its own two references back are
  // removed.
  procs.dict.Remove(dict, y);
  procs.dict.Remove(inner, x);
  procs.dict.Remove(inner, y);
  procs.atoms.DeleteStringAtom(x);
  procs.atoms.DeleteStringAtom(y);
}

TEST_F(RobustnessTest, BadHandlesAndNamesGiveNoWalk) {
  Held validator = NewValidator("<T <category int>>");
  Held value = Parse("1");
  // The calls below go straight to the method and append to the shared list, so it is emptied
  // before each comparison.
  hostvalidator::Collected().clear();
  // A type name atom that is not alive.
  POSValidatorValidateProc validate = ValidateMethod(validator);
  EXPECT_EQ(validate(validator, value, nullptr, &hostvalidator::CollectFailure),
            0);
  EXPECT_EQ(hostvalidator::Collected(), Failures{" no type name was given"});
  hostvalidator::Collected().clear();
  // A handle that is no validator reports nothing.
  KOBStringAtom atom = procs.atoms.NewStringAtom("T");
  // The method is taken from a real validator but handed something else as its object, so it has
  // to check that argument itself. It answers 0 for a plain value and for null alike, without
  // calling the error procedure.
  EXPECT_EQ(validate(value, value, atom, &hostvalidator::CollectFailure), 0);
  EXPECT_EQ(validate(nullptr, value, atom, &hostvalidator::CollectFailure), 0);
  EXPECT_TRUE(hostvalidator::Collected().empty());
  // Without an error procedure only the answer tells.
  EXPECT_EQ(validate(validator, value, atom, nullptr), 1);
  Held word = Parse("x");
  // A failure is found here with no procedure to tell, so the null must not be called and 0 is the
  // only sign.
  EXPECT_EQ(validate(validator, word, atom, nullptr), 0);
  procs.atoms.DeleteStringAtom(atom);
}

}  // namespace
