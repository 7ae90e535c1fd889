// BlockIndex: the live memory blocks of the memory interface and their
// sizes, by address.
//
// Open addressing with linear probing over the block addresses; erasing
// shifts later entries back, so no tombstones build up. Every Alloc and Free
// makes one look-up, so it stays a few instructions: no node per block, no
// call to the allocator except when the table grows.
//
// Threads: single-threaded, like the whole host.
// Failure: Insert raises std::bad_alloc when the table cannot grow.
#ifndef PDFSETTINGS_HOST_BLOCK_INDEX_H
#define PDFSETTINGS_HOST_BLOCK_INDEX_H

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace pdfhost::internal {

class BlockIndex {
 public:
  struct Entry {
    void* block = nullptr;  // null: an empty slot
    std::size_t size = 0;
  };

  // The entry of a live block, or null.
  Entry* Find(const void* block) {
    if (slots_.empty() || block == nullptr) return nullptr;
    std::size_t mask = slots_.size() - 1;
    for (std::size_t i = Home(block); slots_[i].block != nullptr;
         i = (i + 1) & mask) {
      if (slots_[i].block == block) return &slots_[i];
    }
    return nullptr;
  }

  // block must not be in the index yet.
  void Insert(void* block, std::size_t size) {
    if (2 * (used_ + 1) > slots_.size()) Grow();
    slots_[FreeSlotFor(block)] = Entry{block, size};
    ++used_;
  }

  // entry must come from Find and nothing may have changed the index since.
  void Erase(Entry* entry) {
    std::size_t mask = slots_.size() - 1;
    std::size_t hole = static_cast<std::size_t>(entry - slots_.data());
    slots_[hole] = Entry{};
    --used_;
    // Move back every later entry of the run that the hole would now cut
    // off from its home.
    for (std::size_t i = (hole + 1) & mask; slots_[i].block != nullptr;
         i = (i + 1) & mask) {
      std::size_t home = Home(slots_[i].block);
      bool reachable =
          hole <= i ? (home > hole && home <= i) : (home > hole || home <= i);
      if (!reachable) {
        slots_[hole] = std::exchange(slots_[i], Entry{});
        hole = i;
      }
    }
  }

  std::size_t Size() const { return used_; }

  template <typename Visit>
  void ForEach(Visit visit) const {
    for (const Entry& entry : slots_) {
      if (entry.block != nullptr) visit(entry.block, entry.size);
    }
  }

  void Clear() {
    slots_.clear();
    used_ = 0;
  }

 private:
  std::size_t Home(const void* block) const {
    std::uint64_t bits =
        (reinterpret_cast<std::uintptr_t>(block) >> 4) * 0x9E3779B97F4A7C15ull;
    return static_cast<std::size_t>(bits >> 32) & (slots_.size() - 1);
  }

  std::size_t FreeSlotFor(const void* block) const {
    std::size_t mask = slots_.size() - 1;
    std::size_t i = Home(block);
    while (slots_[i].block != nullptr) i = (i + 1) & mask;
    return i;
  }

  void Grow() {
    std::vector<Entry> old = std::exchange(
        slots_, std::vector<Entry>(slots_.empty() ? 64 : 2 * slots_.size()));
    for (const Entry& entry : old) {
      if (entry.block != nullptr) slots_[FreeSlotFor(entry.block)] = entry;
    }
  }

  std::vector<Entry> slots_;  // size 0 or a power of two, at most half full
  std::size_t used_ = 0;
};

}  // namespace pdfhost::internal

#endif  // PDFSETTINGS_HOST_BLOCK_INDEX_H
