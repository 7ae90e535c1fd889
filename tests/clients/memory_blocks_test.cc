// Byte and unit blocks: broker memory with exact ownership, and the empty and
// invalid sizes that never reach the host.
#include "binding/memory_blocks.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <new>
#include <utility>

#include "binding/errors.h"
#include "binding/shared_buffer.h"
#include "support/component_test.h"

namespace {

using namespace KOB_T_NMT;

// Follows byte and unit blocks from construction, through a move or a handover, to release, and
// checks each stage against the host's counts of calls, blocks and bytes. Empty sizes and negative
// counts have to be settled before an allocation is asked for, while a refused allocation has to
// surface as std::bad_alloc.
class MemoryBlocksTest : public ComponentTest {};

TEST_F(MemoryBlocksTest, EmptyBlocksNeverCallTheHost) {
  const std::uint64_t calls = pdfhost::CallCount();
  {
    CKOBByteBlock bytes(std::size_t{0});
    CKOBByteBlock copied(nullptr, 0);
    CKOBUnitBlock units(0);
    EXPECT_EQ(bytes.Bytes(), nullptr);
    EXPECT_EQ(copied.Bytes(), nullptr);
    EXPECT_EQ(units.Units(), nullptr);
    EXPECT_TRUE(bytes.IsEmpty());
  }
  // Compared after the inner scope closes, so the destructors of empty blocks are covered as well
  // as their constructors.
  EXPECT_EQ(pdfhost::CallCount(), calls);
}

TEST_F(MemoryBlocksTest, AByteBlockOwnsOneBrokerBlock) {
  const pdfhost::LiveCounts before = pdfhost::Live();
  {
    CKOBByteBlock block("joboptions", 10);
    EXPECT_EQ(block.Size(), 10u);
    EXPECT_EQ(std::memcmp(block.Bytes(), "joboptions", 10), 0);
    EXPECT_EQ(pdfhost::Live().blocks, before.blocks + 1);
    EXPECT_EQ(pdfhost::Live().bytes, before.bytes + 10);
    CKOBByteBlock moved(std::move(block));
    EXPECT_TRUE(block.IsEmpty());
    EXPECT_EQ(block.Size(), 0u);
    // Still one block: the move passed the pointer on and made no copy.
    EXPECT_EQ(pdfhost::Live().blocks, before.blocks + 1);
  }
  EXPECT_EQ(pdfhost::Live().blocks, before.blocks);
}

TEST_F(MemoryBlocksTest, AUnitBlockHoldsTwoBytesPerUnit) {
  const char16_t source[] = u"AB\u3042";
  const std::size_t bytes = pdfhost::Live().bytes;
  CKOBUnitBlock block(3, source);
  EXPECT_EQ(block.Count(), 3u);
  // Three units of two bytes make 6; the literal's terminator is not counted.
  EXPECT_EQ(pdfhost::Live().bytes, bytes + 6);
  EXPECT_EQ(std::memcmp(block.Units(), source, 6), 0);
  CKOBUnitBlock other(1);
  other = std::move(block);  // the one-unit block is given back
  // Before the assignment 6 + 2 = 8 bytes were live; giving back the one-unit block leaves 6.
  EXPECT_EQ(pdfhost::Live().bytes, bytes + 6);
  EXPECT_EQ(other.Count(), 3u);
}

TEST_F(MemoryBlocksTest, InvalidUnitCountsFailBeforeAnyAllocation) {
  // Doubling the smallest value to get a byte size would wrap to zero and look like an empty
  // block, so the sign has to be checked before multiplying.
  const std::ptrdiff_t counts[] = {-1,
                                   std::numeric_limits<std::ptrdiff_t>::min()};
  for (std::ptrdiff_t count : counts) {
    SCOPED_TRACE(count);
    const std::uint64_t allocs =
        pdfhost::AllocationCount(pdfhost::Resource::Alloc);
    try {
      CKOBUnitBlock block(count);
      ADD_FAILURE() << "made a block";
    } catch (const MURException& e) {
      EXPECT_STREQ(e.what(), "Math overflow exception");
    }
    EXPECT_EQ(pdfhost::AllocationCount(pdfhost::Resource::Alloc), allocs);
  }
}

TEST_F(MemoryBlocksTest, ARefusedAllocationRaisesBadAllocation) {
  // Both kinds ask for 8 bytes, either directly or as four units of two.
  for (int kind = 0; kind < 2; ++kind) {
    SCOPED_TRACE(kind);
    pdfhost::FailNth(pdfhost::Resource::Alloc, 1);
    try {
      if (kind == 0) {
        CKOBByteBlock block(std::size_t{8});
      } else {
        CKOBUnitBlock block(4);
      }
      ADD_FAILURE() << "made a block";
    } catch (const std::bad_alloc& e) {
      EXPECT_STREQ(e.what(), "bad allocation");
    }
  }
}

TEST_F(MemoryBlocksTest, TakenBytesBelongToTheTaker) {
  CKOBByteBlock block(std::size_t{4});
  // From here the block's destructor has nothing to free, so the caller has to return the bytes
  // with FreeBrokerBytes.
  std::uint8_t* bytes = block.TakeBytes();
  EXPECT_TRUE(block.IsEmpty());
  EXPECT_EQ(block.Size(), 0u);
  EXPECT_EQ(pdfhost::Live().blocks, 1u);
  FreeBrokerBytes(bytes, nullptr);
  EXPECT_EQ(pdfhost::Live().blocks, 0u);
}

}  // namespace
