// CPOSDict: reading, testing, putting and removing entries by key, the
// references each takes, the key atoms made for each call, the entry count,
// and taking a dictionary handle without a kind test.
#include "pos/pos_dict.h"

#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <new>

#include "binding/errors.h"
#include "pos/pos_array.h"
#include "pos/pos_number.h"
#include "pos/pos_string.h"
#include "raw_pos.h"
#include "support/component_test.h"

namespace {

using namespace KOB_T_NMT;

// Puts values into dictionaries under text keys and follows three things: the reference counts of
// the values, the key atoms alive after a call, and the errors raised. The dictionary holds one
// reference per stored value, and every wrapper returned by a get holds another. The typed gets
// are a get followed by a downcast, so they can fail in either step. The last tests take raw
// handles without asking their kind.
class POSDictTest : public ComponentTest {};

TEST_F(POSDictTest, PutKeepsAReferenceOfTheDictionarysOwn) {
  CPOSNumber value(1);
  {
    CPOSDict dict = CPOSDict::New();
    dict.Put("Resolution", value);
    // One reference is the wrapper's and one the dictionary's; when the dictionary goes, 1
    // remains.
    EXPECT_EQ(HostRefCount(value.Handle()), 2);
  }
  EXPECT_EQ(HostRefCount(value.Handle()), 1);
}

TEST_F(POSDictTest, GetGivesAWrapperWithItsOwnReference) {
  CPOSDict dict = CPOSDict::New();
  CPOSNumber value(150);
  dict.Put("Resolution", value);
  {
    CPOSObject got = dict.Get("Resolution", false);
    EXPECT_EQ(got.Handle(), value.Handle());
    // The count is made up of value, the dictionary and got; the second get below makes it 4.
    EXPECT_EQ(HostRefCount(value.Handle()), 3);
    CPOSObject gotMayFail = dict.Get("Resolution", true);
    EXPECT_EQ(HostRefCount(value.Handle()), 4);
  }
  // Both fetched wrappers have ended, leaving value and the dictionary.
  EXPECT_EQ(HostRefCount(value.Handle()), 2);
}

TEST_F(POSDictTest, AMissingKey) {
  CPOSDict dict = CPOSDict::New();
  dict.Put("Present", CPOSNumber(1));
  EXPECT_TRUE(dict.Get("Absent", true).IsEmpty());
  try {
    dict.Get("Absent", false);
    FAIL() << "Get succeeded";
  } catch (const POSException& e) {
    EXPECT_STREQ(e.what(), "CPOSDict::Get failed");
  }
  // The typed gets pass the flag on, so a missing key raises when it is false and gives an empty
  // wrapper when it is true.
  EXPECT_THROW(dict.GetArray("Absent", false), POSException);
  EXPECT_THROW(dict.GetDict("Absent", false), POSException);
  EXPECT_TRUE(dict.GetArray("Absent", true).IsEmpty());
  EXPECT_TRUE(dict.GetDict("Absent", true).IsEmpty());
}

TEST_F(POSDictTest, TypedGetsDowncastWithTheSameFlag) {
  CPOSDict dict = CPOSDict::New();
  CPOSArray array = CPOSArray::New();
  CPOSDict inner = CPOSDict::New();
  dict.Put("Array", array);
  dict.Put("Dict", inner);
  dict.Put("Number", CPOSNumber(1));

  EXPECT_EQ(dict.GetArray("Array", false).Handle(), array.Handle());
  EXPECT_EQ(dict.GetDict("Dict", false).Handle(), inner.Handle());

  // The key exists but holds another kind; with the flag set this looks the same to the caller as
  // a missing key.
  EXPECT_TRUE(dict.GetArray("Number", true).IsEmpty());
  EXPECT_TRUE(dict.GetDict("Array", true).IsEmpty());
  try {
    dict.GetDict("Number", false);
    FAIL() << "GetDict succeeded";
  } catch (const POSException& e) {
    // The text is the downcast's and not that of Get, because the key was found and only the kind
    // was wrong.
    EXPECT_STREQ(e.what(), "downcast from CPOSObject to CPOSDict failed");
  }
  // The wrappers compared above were temporaries, so only the local wrapper and the dictionary
  // still count.
  EXPECT_EQ(HostRefCount(array.Handle()), 2);
  EXPECT_EQ(HostRefCount(inner.Handle()), 2);
}

TEST_F(POSDictTest, HasTakesNoReference) {
  CPOSDict dict = CPOSDict::New();
  CPOSNumber value(1);
  dict.Put("Key", value);
  EXPECT_TRUE(dict.Has("Key"));
  // Keys are compared with regard to case.
  EXPECT_FALSE(dict.Has("key"));
  EXPECT_EQ(HostRefCount(value.Handle()), 2);
}

TEST_F(POSDictTest, PutUnderAnExistingKeyAndRemove) {
  CPOSDict dict = CPOSDict::New();
  CPOSNumber first(1);
  CPOSNumber second(2);
  dict.Put("Key", first);
  // Putting under a key in use replaces the value and releases the old one, so the count stays 1
  // and first falls back to its own reference.
  dict.Put("Key", second);
  EXPECT_EQ(dict.Count(), 1);
  EXPECT_EQ(CPOSNumber(dict.Get("Key", false), false).Get(), 2);
  EXPECT_EQ(HostRefCount(first.Handle()), 1);

  dict.Remove("Key");
  EXPECT_FALSE(dict.Has("Key"));
  // Remove gives up the dictionary's reference and leaves that of second.
  EXPECT_EQ(HostRefCount(second.Handle()), 1);
  dict.Remove("Key");  // removing a missing key does nothing
  EXPECT_EQ(dict.Count(), 0);
}

TEST_F(POSDictTest, EntryCount) {
  CPOSDict dict = CPOSDict::New();
  EXPECT_EQ(dict.Count(), 0);
  const char* keys[] = {"A", "B", "C", "KalderData"};
  for (const char* key : keys) dict.Put(key, CPOSString(key));
  EXPECT_EQ(dict.Count(), 4);
}

TEST_F(POSDictTest, KeyAtomsLiveOnlyForTheCall) {
  CPOSDict dict = CPOSDict::New();
  dict.Put("Kept", CPOSNumber(1));
  // Taken after the first Put, so that anything the stored entry keeps is part of the baseline.
  // Calls that miss and calls that hit must both come back to it.
  const std::size_t atoms = pdfhost::Live().atoms;
  dict.Get("Absent", true);
  dict.Has("Absent");
  dict.Remove("Absent");
  dict.Get("Kept", false);
  EXPECT_EQ(pdfhost::Live().atoms, atoms);
}

TEST_F(POSDictTest, AKeyAtomThatCannotBeMadeRaisesBadAllocation) {
  CPOSDict dict = CPOSDict::New();
  CPOSNumber value(1);
  // The Get here has its may-fail flag set, and still raises: the flag covers missing entries, not
  // a failed allocation of the key.
  const std::function<void()> calls[] = {
      [&] { dict.Get("Key", true); },
      [&] { dict.Has("Key"); },
      [&] { dict.Put("Key", value); },
      [&] { dict.Remove("Key"); },
  };
  for (std::size_t i = 0; i < std::size(calls); ++i) {
    SCOPED_TRACE(i);
    // Armed anew for each call, so that the first atom made is the key's.
    pdfhost::FailNth(pdfhost::Resource::StringAtom, 1);
    try {
      calls[i]();
      ADD_FAILURE() << "the call succeeded";
    } catch (const std::bad_alloc& e) {
      EXPECT_STREQ(e.what(), "bad allocation");
    }
    // Zero disarms the failure, so that it cannot reach the next round.
    pdfhost::FailNth(pdfhost::Resource::StringAtom, 0);
  }
  // The failed Put must neither store an entry nor keep a reference to the value.
  EXPECT_EQ(dict.Count(), 0);
  EXPECT_EQ(HostRefCount(value.Handle()), 1);
}

TEST_F(POSDictTest, TakeUncheckedMakesNoKindTest) {
  POSObject rawDict = RawDict();
  {
    CPOSDict dict = CPOSDict::TakeUnchecked(rawDict);
    EXPECT_EQ(dict.Handle(), rawDict);
    // The raw handle came without a reference, so the wrapper's is the only one and its end
    // destroys the dictionary.
    EXPECT_EQ(HostRefCount(rawDict), 1);
  }
  // A number taken as a dictionary stays in the wrapper: the caller asked
  // for no test; the host's dictionary procedures then find no dictionary.
  POSObject rawNumber = RawNumber(3);
  CPOSDict notADict = CPOSDict::TakeUnchecked(rawNumber);
  EXPECT_EQ(notADict.Handle(), rawNumber);
  EXPECT_EQ(HostRefCount(rawNumber), 1);
  // Has answers false for a number and raises nothing.
  EXPECT_FALSE(notADict.Has("Key"));
}

// Skipping the kind test does not skip the null check; a null handle raises here as it does for a
// plain CPOSObject.
TEST_F(POSDictTest, TakeUncheckedOfNullRaisesInvalidContainer) {
  try {
    CPOSDict::TakeUnchecked(nullptr);
    FAIL() << "TakeUnchecked succeeded";
  } catch (const CKOBError& e) {
    EXPECT_STREQ(e.what(), "invalid container");
  }
}

}  // namespace
