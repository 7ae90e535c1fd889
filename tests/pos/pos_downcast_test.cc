// Downcasts from CPOSObject to each typed wrapper, for values of every kind,
// with and without the may-fail flag, and the string kind test that stands
// in for a string downcast. A downcast holds one reference when it succeeds
// and none when it fails.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "binding/errors.h"
#include "pos/pos_array.h"
#include "pos/pos_bin_data.h"
#include "pos/pos_dict.h"
#include "pos/pos_number.h"
#include "pos/pos_object.h"
#include "pos/pos_string.h"
#include "pos/pos_unicode_string.h"
#include "support/component_test.h"

namespace {

using namespace KOB_T_NMT;

// Crosses two tables, one that makes a value of each kind and one that downcasts to each typed
// wrapper, and checks every pair. Pairs of equal name must succeed and add one reference; all
// others must fail and add none, by an empty wrapper or an exception depending on the flag. The
// names link the tables, so a kind's name must be spelled alike in both. Strings have no downcast
// entry and are covered by their kind test at the end.
const uint8_t kUnicodeA[] = {0xFE, 0xFF, 0x00, 0x41, 0x00, 0x00};

struct Kind {
  const char* name;
  std::function<CPOSObject()> make;
};

// The table is filled before main runs, so it holds functions and not values; the host is called
// only when a test makes one.
const Kind kKinds[] = {
    {"number", [] { return CPOSNumber(1); }},
    {"string", [] { return CPOSString("Left"); }},
    {"unicode string", [] { return CPOSUnicodeString(kUnicodeA); }},
    {"bindata", [] { return CPOSBinData("JoboptionsString", "x", 1); }},
    {"array", [] { return CPOSArray::New(); }},
    {"dictionary", [] { return CPOSDict::New(); }},
};

// One downcast behind a common signature. The typed result is returned as a CPOSObject, which lets
// a single loop check all wrappers.
struct Target {
  const char* kind;  // the kind of value the downcast accepts
  const char* message;
  std::function<CPOSObject(const CPOSObject&, bool)> downcast;
};

// There are five targets for six kinds, because CPOSString takes no may-fail flag. A string
// therefore appears only as a value that each of these must refuse.
const Target kTargets[] = {
    {"number", "downcast from CPOSObject to CPOSNumber failed",
     [](const CPOSObject& o, bool mayFail) { return CPOSNumber(o, mayFail); }},
    {"unicode string", "downcast from CPOSObject to CPOSUnicodeString failed",
     [](const CPOSObject& o, bool mayFail) {
       return CPOSUnicodeString(o, mayFail);
     }},
    {"bindata", "downcast from CPOSObject to CPOSBinData failed",
     [](const CPOSObject& o, bool mayFail) { return CPOSBinData(o, mayFail); }},
    {"array", "downcast from CPOSObject to CPOSArray failed",
     [](const CPOSObject& o, bool mayFail) { return CPOSArray(o, mayFail); }},
    {"dictionary", "downcast from CPOSObject to CPOSDict failed",
     [](const CPOSObject& o, bool mayFail) { return CPOSDict(o, mayFail); }},
};

class POSDowncastTest : public ComponentTest {};

TEST_F(POSDowncastTest, MatchingKindSucceedsWithOneNewReference) {
  for (const Target& target : kTargets) {
    for (const Kind& kind : kKinds) {
      // Turning one side into a std::string compares the characters; comparing two const char
      // pointers would compare addresses.
      if (std::string(kind.name) != target.kind) continue;
      SCOPED_TRACE(target.message);
      CPOSObject value = kind.make();
      for (bool mayFail : {false, true}) {
        CPOSObject cast = target.downcast(value, mayFail);
        EXPECT_EQ(cast.Handle(), value.Handle());
        // One reference is the value's and one the cast's. The cast ends with each round, so the
        // second round expects 2 again.
        EXPECT_EQ(HostRefCount(value.Handle()), 2);
      }
      EXPECT_EQ(HostRefCount(value.Handle()), 1);
    }
  }
}

TEST_F(POSDowncastTest, OtherKindsFailAndKeepNoReference) {
  for (const Target& target : kTargets) {
    for (const Kind& kind : kKinds) {
      // Leaves 5 targets with 5 other kinds each, or 25 pairs.
      if (std::string(kind.name) == target.kind) continue;
      SCOPED_TRACE(std::string(target.message) + " for a " + kind.name);
      CPOSObject value = kind.make();

      CPOSObject empty = target.downcast(value, true);
      EXPECT_TRUE(empty.IsEmpty());
      // The empty wrapper is still alive here, so a reference it had kept would show as a count of
      // 2.
      EXPECT_EQ(HostRefCount(value.Handle()), 1);

      try {
        target.downcast(value, false);
        ADD_FAILURE() << "downcast succeeded";
      } catch (const POSException& e) {
        EXPECT_STREQ(e.what(), target.message);
      }
      // Checks the path that raised: the exception must not leave a reference behind either.
      EXPECT_EQ(HostRefCount(value.Handle()), 1);
    }
  }
}

// An empty wrapper has no handle to ask about, yet it must give the same two results as a value of
// the wrong kind.
TEST_F(POSDowncastTest, AnEmptySourceFailsLikeAnotherKind) {
  for (const Target& target : kTargets) {
    SCOPED_TRACE(target.message);
    EXPECT_TRUE(target.downcast(CPOSObject(), true).IsEmpty());
    EXPECT_THROW(target.downcast(CPOSObject(), false), POSException);
  }
}

TEST_F(POSDowncastTest, IsPOSStringAnswersForEveryKind) {
  for (const Kind& kind : kKinds) {
    SCOPED_TRACE(kind.name);
    CPOSObject value = kind.make();
    // Only the kind named exactly "string" may answer true; a unicode string is a kind of its own.
    EXPECT_EQ(CPOSString::IsPOSString(value),
              std::string(kind.name) == "string");
    EXPECT_EQ(HostRefCount(value.Handle()), 1);
  }
  EXPECT_FALSE(CPOSString::IsPOSString(CPOSObject()));
}

TEST_F(POSDowncastTest, StringTestedThenConvertedReadsItsText) {
  CPOSObject value = CPOSString("Binding");
  ASSERT_TRUE(CPOSString::IsPOSString(value));
  // This conversion takes no flag, so callers test the kind first.
  CPOSString text(value);
  EXPECT_STREQ(text.Get(), "Binding");
  // The count covers value and text; the temporary that made the string has gone.
  EXPECT_EQ(HostRefCount(value.Handle()), 2);
}

}  // namespace
