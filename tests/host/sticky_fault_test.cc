// The sticky fault, FailFrom: every allocation from the n-th on fails until
// it is cleared, for one resource or for all of them.
#include <gtest/gtest.h>

#include <vector>

#include "pdfsettings/host.h"
#include "pdfsettings/host_procedures.h"
#include "support/host_test.h"

namespace {

using pdfhost::Resource;

class StickyFaultTest : public HostTest {
 protected:
  // The block goes back before the result is returned, so a run of calls holds nothing. Free takes
  // the null of a failed Alloc without recording a misuse.
  bool AllocOnce() {
    void* block = memory.Alloc(8);
    memory.Free(block);
    return block != nullptr;
  }
  bool AtomOnce() {
    KOBStringAtom atom = atoms.NewStringAtom("sticky");
    atoms.DeleteStringAtom(atom);
    return atom != nullptr;
  }

  pdfhost::MemoryProcs memory;
  pdfhost::StringProcs atoms;
};

TEST_F(StickyFaultTest, FailsFromTheNthAllocationOnUntilCleared) {
  // Counting starts with this call: allocations 1 and 2 succeed, 3 to 6 fail.
  pdfhost::FailFrom(Resource::Alloc, 3);
  std::vector<bool> results;
  for (int i = 0; i < 6; ++i) results.push_back(AllocOnce());
  EXPECT_EQ(results,
            (std::vector<bool>{true, true, false, false, false, false}));
  EXPECT_TRUE(AtomOnce()) << "another resource is not touched";
  pdfhost::FailFrom(Resource::Alloc, 0);
  EXPECT_TRUE(AllocOnce());
}

TEST_F(StickyFaultTest, OnAnyItFailsEveryResource) {
  pdfhost::FailFrom(Resource::Any, 1);
  EXPECT_FALSE(AllocOnce());
  EXPECT_FALSE(AtomOnce());
  EXPECT_FALSE(AllocOnce());
  // FailNth with 0 lifts a fault that FailFrom set, so either call can clear it.
  pdfhost::FailNth(Resource::Any, 0);
  EXPECT_TRUE(AtomOnce());
}

TEST_F(StickyFaultTest, FailedAllocationsAreCounted) {
  // The test compares a difference, since earlier allocations may have raised the count; one
  // failed block and one failed atom add 2.
  const std::uint64_t before = pdfhost::AllocationCount(Resource::Any);
  pdfhost::FailFrom(Resource::Any, 1);
  AllocOnce();
  AtomOnce();
  pdfhost::FailFrom(Resource::Any, 0);
  EXPECT_EQ(pdfhost::AllocationCount(Resource::Any), before + 2);
}

TEST_F(StickyFaultTest, FailNthReplacesAStickyFault) {
  pdfhost::FailFrom(Resource::Alloc, 1);
  // Had the sticky fault stayed, the first AllocOnce would fail; now the second one fails alone.
  pdfhost::FailNth(Resource::Alloc, 2);
  EXPECT_TRUE(AllocOnce());
  EXPECT_FALSE(AllocOnce());
  EXPECT_TRUE(AllocOnce());
}

}  // namespace
