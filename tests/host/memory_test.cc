/*
 * Exercises the host's memory procedures through one MemoryProcs table and compares the results
 * with the block and byte counts in pdfhost::Live(). Those counts, the armed fault and the list of
 * misuses belong to pdfhost and not to the table, so order matters inside a test: a fault is armed
 * after the set-up allocation, and a leak report is read before the blocks go back.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "pdfsettings/host.h"
#include "pdfsettings/host_procedures.h"
#include "support/host_test.h"

namespace {

class MemoryTest : public HostTest {
 protected:
  pdfhost::MemoryProcs memory;
};

TEST_F(MemoryTest, BlocksAreAlignedWritableAndCounted) {
  const std::size_t sizes[] = {0, 1, 3, 16, 17, 1000, 4096};
  std::vector<void*> blocks;
  std::size_t bytes = 0;
  for (std::size_t size : sizes) {
    void* block = memory.Alloc(size);
    ASSERT_NE(block, nullptr) << size;
    EXPECT_EQ(
        reinterpret_cast<std::uintptr_t>(block) % alignof(std::max_align_t), 0u)
        << size;
    std::memset(block, 0xAB, size);
    // The size given back is the one asked for, not one rounded up for alignment: 17 stays 17.
    EXPECT_EQ(memory.GetBlockSize(block), size);
    blocks.push_back(block);
    bytes += size;
  }
  EXPECT_EQ(pdfhost::Live().blocks, std::size(sizes));
  // 0 + 1 + 3 + 16 + 17 + 1000 + 4096 gives 5133 bytes in 7 blocks; the empty block counts as a
  // block but adds no bytes.
  EXPECT_EQ(pdfhost::Live().bytes, bytes);
  EXPECT_NE(blocks[0], blocks[1]) << "a zero-sized block has an address";
  for (void* block : blocks) memory.Free(block);
  EXPECT_EQ(pdfhost::Live().blocks, 0u);
  EXPECT_EQ(pdfhost::Live().bytes, 0u);
}

TEST_F(MemoryTest, ReallocKeepsTheBytesAndTheBooks) {
  auto* block = static_cast<char*>(memory.Alloc(4));
  std::memcpy(block, "abcd", 4);
  auto* grown = static_cast<char*>(memory.Realloc(block, 64));
  ASSERT_NE(grown, nullptr);
  EXPECT_EQ(std::memcmp(grown, "abcd", 4), 0);
  // Realloc replaces the 4 counted bytes by 64, where adding them up would give 68, and the block
  // stays one.
  EXPECT_EQ(pdfhost::Live().blocks, 1u);
  EXPECT_EQ(pdfhost::Live().bytes, 64u);
  auto* shrunk = static_cast<char*>(memory.Realloc(grown, 2));
  EXPECT_EQ(std::memcmp(shrunk, "ab", 2), 0);
  EXPECT_EQ(pdfhost::Live().bytes, 2u);
  memory.Free(shrunk);
}

TEST_F(MemoryTest, FailedReallocLeavesTheBlock) {
  auto* block = static_cast<char*>(memory.Alloc(3));
  std::memcpy(block, "xyz", 3);
  pdfhost::FailNth(pdfhost::Resource::Alloc, 1);
  EXPECT_EQ(memory.Realloc(block, 100), nullptr);
  EXPECT_EQ(memory.GetBlockSize(block), 3u);
  EXPECT_EQ(std::memcmp(block, "xyz", 3), 0);
  memory.Free(block);
}

TEST_F(MemoryTest, FreeOfNullIsNothingAndASecondFreeIsMisuse) {
  memory.Free(nullptr);
  EXPECT_TRUE(pdfhost::Misuses().empty());
  void* block = memory.Alloc(8);
  memory.Free(block);
  memory.Free(block);
  // Freeing null recorded nothing, so the single entry comes from the second Free of the same
  // block.
  ASSERT_EQ(pdfhost::Misuses().size(), 1u);
  EXPECT_EQ(pdfhost::Misuses()[0], "Free of a memory block not alive");
  pdfhost::ClearMisuses();
}

TEST_F(MemoryTest, LeakReportGivesBlocksAndBytes) {
  void* a = memory.Alloc(10);
  void* b = memory.Alloc(5);
  EXPECT_EQ(pdfhost::LeakReport(), "memory blocks: 2 holding 15 bytes\n");
  memory.Free(a);
  memory.Free(b);
}

}  // namespace
