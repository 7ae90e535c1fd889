// The object methods Clone and IsEqual: found through GetMethod for every
// POS kind, deep, and safe on dictionaries that hold themselves.
#include <string>

#include "hostpos/pos_test.h"

namespace {

using hostpos::Held;
using hostpos::Key;
using hostpos::RefCount;

// Runs Clone and IsEqual as looked up for an object's own type, mostly on values parsed from short
// texts. Read, Clone and Equal wrap the lookups and hand results to Held, so objects the tests
// make go away with their scope and exact counts can be checked. The tests move from method lookup
// through deep copies, shared scalars and comparison rules to refusals: foreign handles, nesting
// past the limit and dictionaries that contain themselves. A refused clone shows as an empty Held,
// a refused comparison as false.
class PosCloneEqualTest : public PosTest {
 protected:
  Held Read(const char* text) {
    const char* message = nullptr;
    POSObject object = api.statics.CreateFromText(text, &message);
    EXPECT_NE(object, nullptr) << text << ": " << message;
    return Hold(object);
  }

  // A null result can mean a missing method or a refused clone; only the first fails the test
  // here, so callers that expect a refusal check get() themselves.
  Held Clone(POSObject object) {
    POSObjectCloneProc clone = hostpos::CloneMethod(api, object);
    EXPECT_NE(clone, nullptr);
    return Hold(clone != nullptr ? clone(object) : nullptr);
  }

  // The method comes from `a`, so swapping the arguments can run another type's procedure. That is
  // why several tests compare in both directions.
  bool Equal(POSObject a, POSObject b) {
    POSObjectIsEqualProc isEqual = hostpos::IsEqualMethod(api, a);
    EXPECT_NE(isEqual, nullptr);
    return isEqual != nullptr && isEqual(a, b) != 0;
  }

  // Nested arrays `levels` deep around a number.
  std::string NestedArrays(int levels) {
    // The number is not counted as a level: 2 gives "[[1]]".
    return std::string(levels, '[') + "1" + std::string(levels, ']');
  }
};

TEST_F(PosCloneEqualTest, EveryKindAnswersBothMethodsWithOneSignaturePerType) {
  const uint8_t units[] = {0x00, 0x41, 0, 0};
  // Most pairs differ in value, so a signature that depended on content rather than on type would
  // show up.
  Held objects[][2] = {
      {Hold(api.number.NewPOSNumber(1)), Hold(api.number.NewPOSNumber(2))},
      {Hold(api.string.NewPOSString("a")), Hold(api.string.NewPOSString("b"))},
      {Hold(api.unicode.NewPOSUnicodeString(units)),
       Hold(api.unicode.NewPOSUnicodeString(units))},
      {Hold(api.bindata.NewPOSBinData("T", "x", 1)),
       Hold(api.bindata.NewPOSBinData("T", "y", 1))},
      {Hold(api.array.NewPOSArray()), Hold(api.array.NewPOSArray())},
      {Hold(api.dict.NewPOSDict()), Hold(api.dict.NewPOSDict())},
  };
  for (auto& pair : objects) {
    EXPECT_NE(hostpos::CloneMethod(api, pair[0]), nullptr);
    EXPECT_NE(hostpos::IsEqualMethod(api, pair[0]), nullptr);
    // Both sides are char pointers, so this compares addresses: two objects of one type must give
    // the very same signature text.
    EXPECT_EQ(hostpos::SignatureText(api, pair[0]),
              hostpos::SignatureText(api, pair[1]));
  }
  for (std::size_t i = 1; i < std::size(objects); ++i) {
    EXPECT_NE(hostpos::SignatureText(api, objects[i][0]),
              hostpos::SignatureText(api, objects[i - 1][0]));
  }
  // Row 5 holds the dictionaries. An iterator is a container too, but its type offers no Clone.
  Held iterator = Hold(api.iterator.NewPOSDictIterator(objects[5][0]));
  EXPECT_EQ(hostpos::CloneMethod(api, iterator), nullptr);
}

TEST_F(PosCloneEqualTest, CloneIsDeep) {
  Held original = Read("<A [1 <B (x)>] C <D 2> E (text)>");
  Held copy = Clone(original);
  ASSERT_NE(copy.get(), nullptr);
  EXPECT_EQ(RefCount(api, copy), 1);  // only ours: it came without one
  EXPECT_TRUE(Equal(original, copy));

  Key a(api, "A"), c(api, "C"), d(api, "D");
  // Get lends the handle without adding a reference, so these stay plain pointers and are valid
  // only while the copy still holds them.
  POSObject copyArray = api.dict.Get(copy, a);
  POSObject copyInner = api.dict.Get(copy, c);
  EXPECT_NE(copyArray, api.dict.Get(original, a));
  EXPECT_NE(copyInner, api.dict.Get(original, c));
  // Changing the copy's nested parts leaves the original as it was.
  api.array.Remove(copyArray, 0);
  api.dict.Remove(copyInner, d);
  // The copy's array is down to one element by now; the original must still count 2.
  EXPECT_EQ(api.array.Count(api.dict.Get(original, a)), 2);
  EXPECT_NE(api.dict.Get(api.dict.Get(original, c), d), nullptr);
  EXPECT_FALSE(Equal(original, copy));
}

// The values no procedure can change are shared between a copy and its
// original, each holding its own reference; releasing the original leaves
// the copy whole.
TEST_F(PosCloneEqualTest, CloneSharesTheUnchangeableValuesInside) {
  Held original = Read(
      "<N 1 S (short) L (a string longer than a container holds) "
      "A [2 (x)] D <K 3>>");
  Held copy = Clone(original);
  ASSERT_NE(copy.get(), nullptr);
  for (const char* name : {"N", "S", "L"}) {
    Key key(api, name);
    POSObject shared = api.dict.Get(copy, key);
    EXPECT_EQ(shared, api.dict.Get(original, key)) << name;
    // One reference belongs to the original's dictionary and one to the copy's; the two Get calls
    // add none.
    EXPECT_EQ(RefCount(api, shared), 2) << name;
  }
  Key a(api, "A"), d(api, "D"), k(api, "K");
  EXPECT_NE(api.dict.Get(copy, a), api.dict.Get(original, a));
  // The arrays themselves differ, yet element 1, the string x, is the same object in both.
  EXPECT_EQ(api.array.GetAt(api.dict.Get(copy, a), 1),
            api.array.GetAt(api.dict.Get(original, a), 1));
  EXPECT_EQ(api.dict.Get(api.dict.Get(copy, d), k),
            api.dict.Get(api.dict.Get(original, d), k));
  // Parsed separately, so that the comparison below does not lean on the original, which is gone
  // by then.
  Held expected = Read(
      "<N 1 S (short) L (a string longer than a container holds) "
      "A [2 (x)] D <K 3>>");
  // Assigning an empty holder gives back the only outside reference, which leaves the shared
  // values to the copy's references alone.
  original = Held();
  EXPECT_TRUE(Equal(copy, expected));
  Key l(api, "L");
  EXPECT_STREQ(api.string.Get(api.dict.Get(copy, l)),
               "a string longer than a container holds");
}

TEST_F(PosCloneEqualTest, CloneOfEveryScalarKindIsEqualAndDistinct) {
  const uint8_t units[] = {0x30, 0x42, 0x00, 0x41, 0, 0};
  // The eight-byte bindata starts with a zero byte, so a copy or comparison that stopped there
  // would lose the rest.
  Held scalars[] = {
      Hold(api.number.NewPOSNumber(-2.5)),
      Hold(api.string.NewPOSString("")),
      Hold(api.unicode.NewPOSUnicodeString(units)),
      Hold(api.bindata.NewPOSBinData("MS_FILETIME", "\0\1\2\3\4\5\6\7", 8)),
      Hold(api.bindata.NewPOSBinData("Empty", nullptr, 0)),
  };
  for (const Held& scalar : scalars) {
    Held copy = Clone(scalar);
    ASSERT_NE(copy.get(), nullptr);
    // A scalar cloned directly becomes a new object, unlike a scalar inside a cloned array or
    // dictionary, which is shared.
    EXPECT_NE(copy.get(), scalar.get());
    EXPECT_TRUE(Equal(scalar, copy));
    EXPECT_TRUE(Equal(copy, scalar));
  }
}

TEST_F(PosCloneEqualTest, IsEqualComparesKindAndContent) {
  struct Case {
    const char* a;
    const char* b;
    bool equal;
  };
  // Numbers compare by value, so 0 equals -0 although the sign is kept. Rows with an extra key or
  // element catch a comparison that walks only the shorter side.
  const Case cases[] = {
      {"1", "1.0", true},
      {"0", "-0", true},
      {"1", "(1)", false},  // number and string
      {"(a b)", "(a b)", true},
      {"(a)", "(A)", false},
      {"[1 2]", "[1 2]", true},
      {"[1 2]", "[2 1]", false},
      {"[1 2]", "[1 2 3]", false},
      {"[]", "<>", false},
      {"<a 1 b 2>", "<b 2 a 1>", true},  // order does not matter
      {"<a 1 b 2>", "<a 1 b 3>", false},
      {"<a 1 b 2>", "<a 1 c 2>", false},
      {"<a 1>", "<a 1 b 2>", false},
      {"<a 1 b 2>", "<a 1>", false},
      {"<a [<x (y)>]>", "<a [<x (y)>]>", true},
      {"<a [<x (y)>]>", "<a [<x (z)>]>", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
    Held a = Read(c.a);
    Held b = Read(c.b);
    EXPECT_EQ(Equal(a, b), c.equal);
    EXPECT_EQ(Equal(b, a), c.equal);
  }
}

TEST_F(PosCloneEqualTest, IsEqualComparesUnicodeAndBinDataExactly) {
  // Both of the first two spell the unit 0041: FE FF announces 00 41, FF FE announces 41 00.
  const uint8_t big[] = {0xFE, 0xFF, 0x00, 0x41, 0, 0};
  const uint8_t little[] = {0xFF, 0xFE, 0x41, 0x00, 0, 0};
  const uint8_t other[] = {0x00, 0x42, 0, 0};
  Held a = Hold(api.unicode.NewPOSUnicodeString(big));
  Held b = Hold(api.unicode.NewPOSUnicodeString(little));
  Held c = Hold(api.unicode.NewPOSUnicodeString(other));
  EXPECT_TRUE(Equal(a, b));  // the same units, whatever the mark
  EXPECT_FALSE(Equal(a, c));

  // Each of the three others differs from x in one respect: the type name, the length, or the kind
  // of object.
  Held x = Hold(api.bindata.NewPOSBinData("JoboptionsString", "ab", 2));
  Held sameBytesOtherType =
      Hold(api.bindata.NewPOSBinData("JoboptionsUnicodeString", "ab", 2));
  Held prefix = Hold(api.bindata.NewPOSBinData("JoboptionsString", "a", 1));
  Held string = Hold(api.string.NewPOSString("ab"));
  EXPECT_FALSE(Equal(x, sameBytesOtherType));
  EXPECT_FALSE(Equal(x, prefix));
  EXPECT_FALSE(Equal(x, string));
}

TEST_F(PosCloneEqualTest, NullAndForeignHandlesAreNeitherClonedNorEqual) {
  Held number = Hold(api.number.NewPOSNumber(1));
  Held dict = Hold(api.dict.NewPOSDict());
  Held iterator = Hold(api.iterator.NewPOSDictIterator(dict));
  // Null has no type to look a method up on, so the number's procedures are used for every handle
  // below.
  POSObjectCloneProc clone = hostpos::CloneMethod(api, number);
  POSObjectIsEqualProc isEqual = hostpos::IsEqualMethod(api, number);
  KOBStream stream = pdfhost::NewMemoryStream();
  for (KOBContainer foreign :
       {static_cast<KOBContainer>(nullptr), iterator.get(), stream}) {
    EXPECT_EQ(clone(foreign), nullptr);
    EXPECT_EQ(isEqual(number, foreign), 0);
    EXPECT_EQ(isEqual(foreign, number), 0);
    // Being the same handle is not enough: the kind has to be checked before identity may count as
    // equality.
    EXPECT_EQ(isEqual(foreign, foreign), 0);
  }
  api.container.Release(stream);
}

TEST_F(PosCloneEqualTest, NestingUpToTheLimitIsClonedAndCompared) {
  // 256 arrays is the deepest nesting still accepted, so the limit is inclusive.
  Held deepest = Read(NestedArrays(256).c_str());
  Held copy = Clone(deepest);
  ASSERT_NE(copy.get(), nullptr);
  EXPECT_TRUE(Equal(deepest, copy));
}

TEST_F(PosCloneEqualTest, NestingBeyondTheLimitIsRefused) {
  // Built by hand, since the text reader refuses it too.
  Held outer = Read(NestedArrays(256).c_str());
  // One more array around the 256 makes 257 levels.
  Held wrapped = Hold(api.array.NewPOSArray());
  ASSERT_EQ(api.array.Append(wrapped, outer), 1);
  Held copy = Clone(wrapped);
  EXPECT_EQ(copy.get(), nullptr);
  Held other = Hold(api.array.NewPOSArray());
  // A second, separate nest forces the comparison to descend; with a shared inner array, the
  // handles could match at once.
  Held otherInner = Read(NestedArrays(256).c_str());
  ASSERT_EQ(api.array.Append(other, otherInner), 1);
  EXPECT_FALSE(Equal(wrapped, other));
  // Each of the two structures has 256 parsed arrays and one wrapper, 514 in all. Any more would
  // be left over from the refused clone.
  EXPECT_EQ(pdfhost::Live().containersByType["POSArray"], 2u * 257u);
}

TEST_F(PosCloneEqualTest, ADictionaryHoldingItselfIsHandledSafely) {
  Key self(api, "Self");
  Key other(api, "Other");
  Held dict = Read("<a 1>");
  // Each Put makes the dictionary hold itself, so dropping its Held would no longer free it. With
  // two such entries, a walk that went on after reaching the depth limit would double its work at
  // every level.
  ASSERT_EQ(api.dict.Put(dict, self, dict), 1);
  ASSERT_EQ(api.dict.Put(dict, other, dict), 1);
  Held twin = Read("<a 1>");
  ASSERT_EQ(api.dict.Put(twin, self, twin), 1);
  ASSERT_EQ(api.dict.Put(twin, other, twin), 1);

  EXPECT_EQ(Clone(dict).get(), nullptr);
  // The same handle on both sides is answered without following the cycle.
  EXPECT_TRUE(Equal(dict, dict));
  EXPECT_FALSE(Equal(dict, twin));  // endless: answered "not equal"
  // Only dict and twin remain, so the refused clone freed everything it had begun.
  EXPECT_EQ(pdfhost::Live().containersByType["POSDict"], 2u);

  // Break the cycles so that both can go.
  api.dict.Remove(dict, self);
  api.dict.Remove(dict, other);
  api.dict.Remove(twin, self);
  api.dict.Remove(twin, other);
}

}  // namespace
