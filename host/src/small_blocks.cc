/*
 * Keeps one free list and one partly used chunk per size class, and sends requests above
 * kLargestBlock to aligned operator new. A take pops the free list, or carves the next fresh block
 * when the list is empty, adding a chunk when none is left; a give pushes the block on the list.
 * Both sides compute the class from the size passed in, so a block must come back with a size of
 * the class it was taken for. All of this state is global and has no lock.
 */
#include "small_blocks.h"

#include <cstdint>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define PDFHOST_BLOCKS_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PDFHOST_BLOCKS_ASAN 1
#endif
#endif

#ifdef PDFHOST_BLOCKS_ASAN
#include <sanitizer/asan_interface.h>
#endif

namespace pdfhost::internal {
namespace {

// Classes 16 bytes apart: a block wastes at most 15 bytes.
constexpr std::size_t kGranule = 16;
constexpr std::size_t kClasses = kLargestBlock / kGranule;
constexpr std::size_t kChunkSize = std::size_t{64} << 10;

struct FreeBlock {
  FreeBlock* next;
};

struct SizeClass {
  FreeBlock* free = nullptr;
  unsigned char* fresh = nullptr;  // the rest of the newest chunk
  std::size_t freshBlocks = 0;
};

constinit SizeClass classes[kClasses];

// Every chunk begins with a link to the one made before, so that all stay
// reachable (for a leak checker) from the newest.
struct ChunkHead {
  ChunkHead* previous;
  unsigned char pad[kGranule - sizeof(ChunkHead*)];
};
static_assert(sizeof(ChunkHead) == kGranule);
constinit ChunkHead* newestChunk = nullptr;

std::size_t ClassOf(std::size_t size) {
  // Sizes 1 to 16 give class 0, 17 gives 1 and 128 gives 7, the last index. Zero is tested first
  // because size - 1 would wrap.
  return size == 0 ? 0 : (size - 1) / kGranule;
}

void Poison(void* block, std::size_t size) {
#ifdef PDFHOST_BLOCKS_ASAN
  ASAN_POISON_MEMORY_REGION(block, size);
#else
  (void)block;
  (void)size;
#endif
}

void Unpoison(void* block, std::size_t size) {
#ifdef PDFHOST_BLOCKS_ASAN
  ASAN_UNPOISON_MEMORY_REGION(block, size);
#else
  (void)block;
  (void)size;
#endif
}

[[gnu::noinline]] bool AddChunk(SizeClass& sizeClass, std::size_t blockSize) {
  auto* chunk = static_cast<unsigned char*>(
      ::operator new (kChunkSize, std::align_val_t{kGranule}, std::nothrow));
  if (chunk == nullptr) return false;
  newestChunk = new (chunk) ChunkHead{newestChunk, {}};
  Poison(chunk + sizeof(ChunkHead), kChunkSize - sizeof(ChunkHead));
  // Called only when freshBlocks is 0, so replacing fresh loses no usable block.
  sizeClass.fresh = chunk + sizeof(ChunkHead);
  // For 128-byte blocks this is 65520 / 128 = 511, and the last 112 bytes stay unused.
  sizeClass.freshBlocks = (kChunkSize - sizeof(ChunkHead)) / blockSize;
  return true;
}

}  // namespace

void* TryTakeBlock(std::size_t size) noexcept {
  if (size > kLargestBlock) {
    return ::operator new (size, std::align_val_t{kGranule}, std::nothrow);
  }
  SizeClass& sizeClass = classes[ClassOf(size)];
  const std::size_t blockSize = (ClassOf(size) + 1) * kGranule;
  void* block = nullptr;
  if (FreeBlock* head = sizeClass.free) {
    // The link lies inside the poisoned block, so unpoisoning must precede the read of next.
    Unpoison(head, blockSize);
    sizeClass.free = head->next;
    block = head;
  } else {
    if (sizeClass.freshBlocks == 0 && !AddChunk(sizeClass, blockSize)) {
      return nullptr;
    }
    block = sizeClass.fresh;
    sizeClass.fresh += blockSize;
    --sizeClass.freshBlocks;
    Unpoison(block, blockSize);
  }
  return block;
}

void* TakeBlock(std::size_t size) {
  void* block = TryTakeBlock(size);
  if (block == nullptr) throw std::bad_alloc();
  return block;
}

void GiveBlock(void* block, std::size_t size) noexcept {
  if (block == nullptr) return;
  if (size > kLargestBlock) {
    ::operator delete (block, std::align_val_t{kGranule});
    return;
  }
  SizeClass& sizeClass = classes[ClassOf(size)];
  auto* freed = static_cast<FreeBlock*>(block);
  freed->next = sizeClass.free;
  sizeClass.free = freed;
  // Poisoned last, since the link was just written into the block.
  Poison(block, (ClassOf(size) + 1) * kGranule);
}

}  // namespace pdfhost::internal
