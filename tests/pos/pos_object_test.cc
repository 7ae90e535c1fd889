// Taking, copying, moving and destroying CPOSObject wrappers, Clone and
// IsEqual: each takes and gives back exactly the references it should.
#include "pos/pos_object.h"

#include <gtest/gtest.h>

#include <iterator>
#include <utility>

#include "binding/errors.h"
#include "pos/pos_array.h"
#include "pos/pos_dict.h"
#include "pos/pos_number.h"
#include "pos/pos_string.h"
#include "raw_pos.h"
#include "support/component_test.h"

namespace {

using KOB_T_NMT::CKOBError;
using KOB_T_NMT::CPOSArray;
using KOB_T_NMT::CPOSDict;
using KOB_T_NMT::CPOSNumber;
using KOB_T_NMT::CPOSObject;
using KOB_T_NMT::CPOSString;
using KOB_T_NMT::POSException;

// Follows the host's reference count through every way a CPOSObject can gain or lose its handle. A
// raw handle starts at zero references and a wrapper adds one; a copy adds another, a move adds
// none, and destruction takes one away. When the last reference is given back the host destroys
// the object, so a live container count of zero shows that nothing leaked. Clone and IsEqual are
// tested on values built with the typed wrappers, and the last test repeats a make under
// allocation failures.
class POSObjectTest : public ComponentTest {};

TEST_F(POSObjectTest, TakingAHandleAddsOneReferenceAndDestructionGivesItBack) {
  POSObject raw = RawNumber(7);
  ASSERT_NE(raw, nullptr);
  EXPECT_EQ(HostRefCount(raw), 0);
  {
    CPOSObject taken(raw);
    EXPECT_EQ(taken.Handle(), raw);
    EXPECT_EQ(HostRefCount(raw), 1);
  }
  EXPECT_EQ(pdfhost::Live().containers, 0u);
}

TEST_F(POSObjectTest, TakingNullRaisesInvalidContainer) {
  try {
    CPOSObject taken(nullptr);
    FAIL() << "taking null succeeded";
  } catch (const CKOBError& e) {
    EXPECT_STREQ(e.what(), "invalid container");
    EXPECT_STREQ(e.Component(), "");
    EXPECT_EQ(e.Number(), 0);
  }
}

TEST_F(POSObjectTest, EveryCopyHoldsOneReferenceOfItsOwn) {
  CPOSNumber number(1);
  POSObject handle = number.Handle();
  EXPECT_EQ(HostRefCount(handle), 1);
  {
    CPOSObject first(number);
    EXPECT_EQ(HostRefCount(handle), 2);
    CPOSObject second = first;
    EXPECT_EQ(HostRefCount(handle), 3);
    // A copy shares the host object; only Clone makes a new one.
    EXPECT_EQ(second.Handle(), handle);
  }
  EXPECT_EQ(HostRefCount(handle), 1);
}

TEST_F(POSObjectTest, AssignmentTakesTheNewReferenceAndGivesTheOldOneBack) {
  CPOSNumber one(1);
  CPOSNumber two(2);
  {
    CPOSObject held(one);
    EXPECT_EQ(HostRefCount(one.Handle()), 2);
    // The order of counts shows both halves of an assignment: one falls from 2 to 1 while two
    // rises from 1 to 2.
    held = two;
    EXPECT_EQ(HostRefCount(one.Handle()), 1);
    EXPECT_EQ(HostRefCount(two.Handle()), 2);
    // Giving the old reference back before taking the new one would be dangerous for an object
    // held only once, so this case is kept apart.
    held = held;  // self-assignment keeps exactly one reference
    EXPECT_EQ(HostRefCount(two.Handle()), 2);
    // Assigning an empty wrapper is the way to drop a reference early.
    held = CPOSObject();
    EXPECT_EQ(HostRefCount(two.Handle()), 1);
    EXPECT_TRUE(held.IsEmpty());
  }
  EXPECT_EQ(HostRefCount(one.Handle()), 1);
  EXPECT_EQ(HostRefCount(two.Handle()), 1);
}

TEST_F(POSObjectTest, MovingHandsTheReferenceOverWithoutAddRef) {
  CPOSNumber number(3);
  POSObject handle = number.Handle();
  CPOSObject moved(std::move(number));
  EXPECT_EQ(HostRefCount(handle), 1);
  // Reading the moved-from wrapper is intended: a move must leave it empty, so that its destructor
  // has nothing to release.
  EXPECT_TRUE(number.IsEmpty());
  CPOSObject target;
  target = std::move(moved);
  EXPECT_EQ(HostRefCount(handle), 1);
  EXPECT_TRUE(moved.IsEmpty());
  EXPECT_EQ(target.Handle(), handle);
}

TEST_F(POSObjectTest, CopyingAnEmptyWrapperGivesAnEmptyWrapper) {
  CPOSObject empty;
  CPOSObject copy(empty);
  EXPECT_TRUE(copy.IsEmpty());
  CPOSObject assigned(CPOSNumber(1));
  // The temporary number has gone, so assigned holds the only reference and this assignment
  // destroys the object.
  assigned = empty;
  EXPECT_TRUE(assigned.IsEmpty());
  EXPECT_EQ(pdfhost::Live().containers, 0u);
}

TEST_F(POSObjectTest, GiveUpLeavesTheObjectAliveWithoutReference) {
  CPOSNumber number(4);
  // Unlike destruction, GiveUp lets the count reach zero without destroying the object. The caller
  // then has to take the handle again, as below, or the object stays behind.
  POSObject handle = number.GiveUp();
  EXPECT_TRUE(number.IsEmpty());
  EXPECT_EQ(HostRefCount(handle), 0);
  CPOSObject again(handle);  // as the caller of a procedure would take it
  EXPECT_EQ(HostRefCount(handle), 1);
}

TEST_F(POSObjectTest, CloneIsADeepCopyHeldByOneReference) {
  CPOSDict dict = CPOSDict::New();
  CPOSArray inner = CPOSArray::New();
  inner.Append(CPOSNumber(1));
  dict.Put("Inner", inner);

  // Clone returns a wrapper and the downcast adds a reference of its own; once the temporary ends,
  // the copy is back at 1.
  CPOSDict copy(dict.Clone(), false);
  EXPECT_NE(copy.Handle(), dict.Handle());
  EXPECT_EQ(HostRefCount(copy.Handle()), 1);
  EXPECT_EQ(HostRefCount(dict.Handle()), 1);
  EXPECT_TRUE(copy.IsEqual(dict));
  EXPECT_TRUE(dict.IsEqual(copy));

  // This wrapper shares the array inside the copy, so appending to it changes the copy. The
  // original inner array must stay at one element, which a shallow copy would not give.
  CPOSArray copiedInner = copy.GetArray("Inner", false);
  EXPECT_NE(copiedInner.Handle(), inner.Handle());
  copiedInner.Append(CPOSNumber(2));
  EXPECT_EQ(inner.Count(), 1);
  EXPECT_FALSE(copy.IsEqual(dict));
}

TEST_F(POSObjectTest, CloneThatTheHostRefusesRaisesAndLeavesNothing) {
  CPOSDict dict = CPOSDict::New();
  dict.Put("A", CPOSNumber(1));
  // Armed after the dictionary is filled, so that the first object refused is one the clone needs.
  pdfhost::FailNth(pdfhost::Resource::PosObject, 1);
  try {
    dict.Clone();
    FAIL() << "Clone succeeded";
  } catch (const POSException& e) {
    EXPECT_STREQ(e.what(), "CPOSObject::Clone failed");
  }
  EXPECT_EQ(HostRefCount(dict.Handle()), 1);
}

TEST_F(POSObjectTest, CloneOfAnEmptyWrapperFails) {
  EXPECT_THROW(CPOSObject().Clone(), POSException);
}

TEST_F(POSObjectTest, IsEqualComparesValuesNotHandles) {
  struct Case {
    CPOSObject a;
    CPOSObject b;
    bool equal;
  };
  // Equal values in separate objects are equal, and the number 1 differs from the string "1"
  // because the kinds differ. The empty wrapper is tried on both sides, since the call goes
  // through the left one.
  const Case cases[] = {
      {CPOSNumber(1.5), CPOSNumber(1.5), true},
      {CPOSNumber(1.5), CPOSNumber(2), false},
      {CPOSString("Left"), CPOSString("Left"), true},
      {CPOSString("Left"), CPOSString("Right"), false},
      {CPOSNumber(1), CPOSString("1"), false},
      {CPOSNumber(1), CPOSObject(), false},
      {CPOSObject(), CPOSNumber(1), false},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(cases[i].a.IsEqual(cases[i].b), cases[i].equal) << "case " << i;
  }
}

TEST_F(POSObjectTest, AWrapperWhoseMakingFailsLeavesNoReference) {
  // Every allocation the first number of a process makes (the object, its
  // method-table entry and the atoms behind it) fails in turn; a take that
  // fails after AddRef must give the reference back, so that the object is
  // destroyed and the sweep finds no leak.
  const SweepResult sweep = SweepFaults(pdfhost::Resource::Any, [] {
    CPOSNumber number(2.5);
    EXPECT_EQ(number.Get(), 2.5);
  });
  // At least one failure must have been recorded, or the loop below would check nothing.
  EXPECT_FALSE(sweep.failures.empty());
  for (const SweepFailure& failure : sweep.failures) {
    // Either an allocation of the wrapper's side failed or the host returned no object; another
    // text would mean that a failure took an unexpected path.
    EXPECT_TRUE(failure.what == "bad allocation" ||
                failure.what == "invalid container")
        << failure;
  }
}

}  // namespace
