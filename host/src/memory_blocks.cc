#include "memory_blocks.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <unordered_map>

#include "accounting.h"
#include "object_model.h"

namespace pdfhost::internal {
namespace {

struct Blocks {
  std::unordered_map<void*, std::size_t> sizes;
  std::size_t bytes = 0;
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
  b.sizes.emplace(block, size);
  b.bytes += size;
  return block;
}

void FreeBlock(std::unordered_map<void*, std::size_t>::iterator found) {
  Blocks& b = blocks();
  b.bytes -= found->second;
  std::free(found->first);
  b.sizes.erase(found);
}

}  // namespace

std::size_t LiveBlockCount() { return blocks().sizes.size(); }

std::size_t LiveBlockBytes() { return blocks().bytes; }

void ResetMemoryBlocks() {
  Blocks& b = blocks();
  for (auto& [block, size] : b.sizes) std::free(block);
  b.sizes.clear();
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
  auto found = blocks().sizes.find(block);
  if (found == blocks().sizes.end()) {
    RecordMisuse("Realloc of a memory block not alive");
    return nullptr;
  }
  if (ShouldFail(Resource::Alloc)) return nullptr;
  void* grown = NewBlock(size);
  if (grown == nullptr) return nullptr;
  found = blocks().sizes.find(block);
  std::memcpy(grown, block, std::min(size, found->second));
  FreeBlock(found);
  return grown;
}

void Free(void* block) {
  CountCall();
  if (block == nullptr) return;
  auto found = blocks().sizes.find(block);
  if (found == blocks().sizes.end()) {
    RecordMisuse("Free of a memory block not alive");
    return;
  }
  FreeBlock(found);
}

std::size_t GetBlockSize(void* block) {
  CountCall();
  auto found = blocks().sizes.find(block);
  return found != blocks().sizes.end() ? found->second : 0;
}

}  // namespace memory_interface

std::vector<Method> MemoryInterfaceMethods() {
#define PDFHOST_ROW(name, type) PDFHOST_METHOD(memory_interface, name, type),
  return {KOB_MEMORY_INTERFACE_METHODS(PDFHOST_ROW)};
#undef PDFHOST_ROW
}

}  // namespace pdfhost::internal
