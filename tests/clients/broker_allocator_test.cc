// Standard containers over BrokerAllocator allocate from the broker, where
// the host's accounting and fault injection reach them.
#include "binding/broker_allocator.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <new>

#include "support/component_test.h"

namespace {

using KOB_T_NMT::BrokerAllocator;
using KOB_T_NMT::BrokerString;
using KOB_T_NMT::BrokerVector;

// Compares the host's live block and byte counts before, during and after a container's life to
// see where its storage comes from. The other tests arm a single refused allocation, or count the
// requests that reach the host.
class BrokerAllocatorTest : public ComponentTest {};

TEST_F(BrokerAllocatorTest, ContainerStorageIsBrokerMemory) {
  const std::size_t blocks = pdfhost::Live().blocks;
  {
    BrokerVector<int64_t> numbers;
    numbers.reserve(100);
    EXPECT_EQ(pdfhost::Live().blocks, blocks + 1);
    EXPECT_GE(pdfhost::Live().bytes, 100 * sizeof(int64_t));
    // 200 characters are too many for a string's inline storage, so this one needs a block of its
    // own.
    BrokerString text(200, 'x');
    EXPECT_EQ(pdfhost::Live().blocks, blocks + 2);
  }
  EXPECT_EQ(pdfhost::Live().blocks, blocks);
}

TEST_F(BrokerAllocatorTest, ARefusedAllocationLeavesTheContainerAsItWas) {
  BrokerVector<int> numbers = {1, 2, 3};
  // Drops spare capacity so that push_back has to allocate and meets the armed failure.
  numbers.shrink_to_fit();
  pdfhost::FailNth(pdfhost::Resource::Alloc, 1);
  try {
    numbers.push_back(4);
    FAIL() << "push_back succeeded";
  } catch (const std::bad_alloc& e) {
    EXPECT_STREQ(e.what(), "bad allocation");
  }
  EXPECT_EQ(numbers, (BrokerVector<int>{1, 2, 3}));
}

TEST_F(BrokerAllocatorTest, AnOverflowingCountIsRefusedWithoutAskingTheHost) {
  BrokerAllocator<int64_t> allocator;
  const std::uint64_t allocs =
      pdfhost::AllocationCount(pdfhost::Resource::Alloc);
  // A quarter of the largest count times 8 bytes is about twice what size_t can hold.
  EXPECT_THROW(allocator.allocate(std::numeric_limits<std::size_t>::max() / 4),
               std::bad_alloc);
  EXPECT_EQ(pdfhost::AllocationCount(pdfhost::Resource::Alloc), allocs);
}

}  // namespace
