// CPOSArray: counting, reading, appending and removing elements, and the
// references each of them takes.
#include "pos/pos_array.h"

#include <gtest/gtest.h>

#include "binding/errors.h"
#include "pos/pos_number.h"
#include "pos/pos_string.h"
#include "support/component_test.h"

namespace {

using namespace KOB_T_NMT;

// Fills arrays through the wrapper and follows the host's reference counts of the elements. A
// number kept in its own wrapper starts at one reference, and each place in an array adds another.
// GetAt adds one more for as long as its result lives. Removing an element or destroying the array
// gives the array's share back, which the counts after each scope confirm.
class POSArrayTest : public ComponentTest {};

TEST_F(POSArrayTest, ANewArrayIsEmpty) {
  CPOSArray array = CPOSArray::New();
  EXPECT_EQ(array.Count(), 0);
  EXPECT_EQ(HostRefCount(array.Handle()), 1);
}

TEST_F(POSArrayTest, AppendedElementsAreKeptInOrderWithTheirOwnReference) {
  CPOSArray array = CPOSArray::New();
  CPOSNumber two(2);
  array.Append(CPOSNumber(1));
  array.Append(two);
  array.Append(CPOSString("three"));
  // One reference belongs to the wrapper two and one to the array.
  EXPECT_EQ(HostRefCount(two.Handle()), 2);
  ASSERT_EQ(array.Count(), 3);

  EXPECT_EQ(CPOSNumber(array.GetAt(0, false), false).Get(), 1);
  {
    CPOSObject element = array.GetAt(1, false);
    EXPECT_EQ(element.Handle(), two.Handle());
    EXPECT_EQ(HostRefCount(two.Handle()), 3);
  }
  EXPECT_EQ(HostRefCount(two.Handle()), 2);
  EXPECT_STREQ(CPOSString(array.GetAt(2, false)).Get(), "three");
}

TEST_F(POSArrayTest, RemoveGivesTheArraysReferenceBack) {
  CPOSArray array = CPOSArray::New();
  CPOSNumber kept(1);
  CPOSNumber removed(2);
  array.Append(kept);
  array.Append(removed);
  // Indexes start at zero, so this removes the second element and leaves kept alone.
  array.Remove(1);
  EXPECT_EQ(array.Count(), 1);
  EXPECT_EQ(HostRefCount(removed.Handle()), 1);
  EXPECT_EQ(HostRefCount(kept.Handle()), 2);
}

TEST_F(POSArrayTest, IndexesWithoutElement) {
  CPOSArray array = CPOSArray::New();
  array.Append(CPOSNumber(1));
  // With one element, 1 is the first index past the end, 2 lies further out and -1 lies below the
  // start.
  for (int32_t index : {1, 2, -1}) {
    SCOPED_TRACE(index);
    EXPECT_TRUE(array.GetAt(index, true).IsEmpty());
    try {
      array.GetAt(index, false);
      ADD_FAILURE() << "GetAt succeeded";
    } catch (const POSException& e) {
      EXPECT_STREQ(e.what(), "CPOSArray::GetAt subscript failed");
    }
  }
}

TEST_F(POSArrayTest, ArrayReleasesItsElementsWhenItGoes) {
  CPOSNumber element(5);
  {
    CPOSArray array = CPOSArray::New();
    array.Append(element);
    array.Append(element);
    // The same object appended twice is counted twice: 1 for the wrapper and 2 for the array.
    EXPECT_EQ(HostRefCount(element.Handle()), 3);
  }
  EXPECT_EQ(HostRefCount(element.Handle()), 1);
}

}  // namespace
