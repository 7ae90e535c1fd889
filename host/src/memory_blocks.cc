/*
 * Hands out malloc blocks and records each one's size in an index keyed by address. Realloc, Free
 * and GetBlockSize consult that index before touching a block, so an unknown pointer is never
 * passed to free. NewBlock and FreeBlock keep the index and the byte total in step.
 */
#include "memory_blocks.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

#include "accounting.h"
#include "block_index.h"
#include "object_model.h"

namespace pdfhost::internal {
namespace {

struct Blocks {
  BlockIndex sizes;
  std::size_t bytes = 0;
  std::size_t peakBytes = 0;
};

Blocks& blocks() {
  static Blocks& b = *new Blocks;
  return b;
}

// malloc aligns for any object (alignof(std::max_align_t)); a zero-sized
// block still gets an address of its own.
void* NewBlock(std::size_t size) {
  void* block = std::malloc(std::max<std::size_t>(size, 1));
  if (block == nullptr) return nullptr;
  Blocks& b = blocks();
  try {
    // The index records the size asked for, so a zero-sized block counts 0 bytes although malloc
    // was given 1.
    b.sizes.Insert(block, size);
  } catch (const std::bad_alloc&) {
    std::free(block);
    return nullptr;
  }
  b.bytes += size;
  if (b.bytes > b.peakBytes) b.peakBytes = b.bytes;
  return block;
}

// The entry must be erased last, since its size and block are read first.
void FreeBlock(BlockIndex::Entry* found) {
  Blocks& b = blocks();
  b.bytes -= found->size;
  std::free(found->block);
  b.sizes.Erase(found);
}

}  // namespace

std::size_t LiveBlockCount() { return blocks().sizes.Size(); }

std::size_t LiveBlockBytes() { return blocks().bytes; }

std::size_t PeakBlockBytes() { return blocks().peakBytes; }

void ResetPeakBlockBytes() { blocks().peakBytes = blocks().bytes; }

// Frees inside the walk and clears the index afterwards, so the index is not changed while it is
// walked. The peak is left alone.
void ResetMemoryBlocks() {
  Blocks& b = blocks();
  b.sizes.ForEach([](void* block, std::size_t) { std::free(block); });
  b.sizes.Clear();
  b.bytes = 0;
}

namespace memory_interface {

void* Alloc(std::size_t size) {
  CountCall();
  if (ShouldFail(Resource::Alloc)) return nullptr;
  return NewBlock(size);
}

void* Realloc(void* block, std::size_t size) {
  CountCall();
  if (block == nullptr) {
    if (ShouldFail(Resource::Alloc)) return nullptr;
    return NewBlock(size);
  }
  // Checked before fault injection, so a misused call does not count as an allocation.
  if (blocks().sizes.Find(block) == nullptr) {
    RecordMisuse("Realloc of a memory block not alive");
    return nullptr;
  }
  if (ShouldFail(Resource::Alloc)) return nullptr;
  void* grown = NewBlock(size);
  if (grown == nullptr) return nullptr;
  // Looked up again after NewBlock has inserted its own entry, so no entry pointer is kept across
  // a change of the index.
  BlockIndex::Entry* found = blocks().sizes.Find(block);
  // Copies what fits both blocks: 100 bytes shrunk to 40 copy 40. Both are live for a moment, so
  // the peak can include 140.
  std::memcpy(grown, block, std::min(size, found->size));
  FreeBlock(found);
  return grown;
}

void Free(void* block) {
  CountCall();
  if (block == nullptr) return;
  BlockIndex::Entry* found = blocks().sizes.Find(block);
  if (found == nullptr) {
    RecordMisuse("Free of a memory block not alive");
    return;
  }
  FreeBlock(found);
}

std::size_t GetBlockSize(void* block) {
  CountCall();
  const BlockIndex::Entry* found = blocks().sizes.Find(block);
  return found != nullptr ? found->size : 0;
}

}  // namespace memory_interface

std::vector<Method> MemoryInterfaceMethods() {
#define PDFHOST_ROW(name, type) PDFHOST_METHOD(memory_interface, name, type),
  return {KOB_MEMORY_INTERFACE_METHODS(PDFHOST_ROW)};
#undef PDFHOST_ROW
}

}  // namespace pdfhost::internal
