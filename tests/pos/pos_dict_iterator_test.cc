// CPOSDictIterator: a walk visits every entry once, and the iterator object
// is given back to the host when it goes.
#include "pos/pos_dict_iterator.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "binding/errors.h"
#include "pos/pos_dict.h"
#include "pos/pos_number.h"
#include "support/component_test.h"

namespace {

using namespace KOB_T_NMT;

// Walks dictionaries with the iterator wrapper and counts live host containers around it. A walk
// starts with Begin, and CurKey is read only while IsDone is false. The iterator is a host object
// of its own, so it adds one live container until its wrapper goes, and moving the wrapper hands
// that object over without making another.
class POSDictIteratorTest : public ComponentTest {};

TEST_F(POSDictIteratorTest, VisitsEveryEntryOnce) {
  CPOSDict dict = CPOSDict::New();
  const std::set<std::string> keys = {"Binding", "CompatibilityLevel",
                                      "ColorImageDict", "KalderData"};
  for (const std::string& key : keys) dict.Put(key.c_str(), CPOSNumber(1));

  // A multiset keeps repeated keys, so a key visited twice would make the comparison fail; a set
  // would hide it.
  std::multiset<std::string> seen;
  CPOSDictIterator it(dict);
  for (it.Begin(); !it.IsDone(); it.Next()) seen.insert(it.CurKey());
  EXPECT_EQ(seen, std::multiset<std::string>(keys.begin(), keys.end()));

  std::size_t again = 0;
  // Begin starts the same iterator over, so a finished walk can be repeated.
  for (it.Begin(); !it.IsDone(); it.Next()) ++again;
  EXPECT_EQ(again, keys.size());
}

TEST_F(POSDictIteratorTest, AnEmptyDictionaryIsDoneAtOnce) {
  CPOSDict dict = CPOSDict::New();
  CPOSDictIterator it(dict);
  it.Begin();
  EXPECT_TRUE(it.IsDone());
}

TEST_F(POSDictIteratorTest, TheIteratorIsGivenBackWhenItGoes) {
  CPOSDict dict = CPOSDict::New();
  dict.Put("A", CPOSNumber(1));
  // Taken after Put, so the dictionary and its number are already in the baseline.
  const std::size_t before = pdfhost::Live().containers;
  {
    CPOSDictIterator it(dict);
    EXPECT_EQ(pdfhost::Live().containers, before + 1);
    CPOSDictIterator moved(std::move(it));
    moved.Begin();
    EXPECT_STREQ(moved.CurKey(), "A");
    // The moved-from wrapper must not release the iterator as well; both wrappers end with this
    // scope.
    EXPECT_EQ(pdfhost::Live().containers, before + 1);
  }
  EXPECT_EQ(pdfhost::Live().containers, before);
  EXPECT_EQ(HostRefCount(dict.Handle()), 1);
}

TEST_F(POSDictIteratorTest,
       AnIteratorTheHostWillNotMakeRaisesInvalidContainer) {
  CPOSDict dict = CPOSDict::New();
  dict.Put("A", CPOSNumber(1));
  const std::size_t before = pdfhost::Live().containers;
  // Count needs an iterator from the host, so refusing the next object makes Count fail.
  pdfhost::FailNth(pdfhost::Resource::PosObject, 1);
  try {
    dict.Count();
    FAIL() << "Count succeeded";
  } catch (const CKOBError& e) {
    EXPECT_STREQ(e.what(), "invalid container");
  }
  // The failed call must leave the number of live containers as it was.
  EXPECT_EQ(pdfhost::Live().containers, before);
}

}  // namespace
