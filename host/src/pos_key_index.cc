#include "pos_key_index.h"

#include <algorithm>
#include <utility>

namespace pdfhost::internal {

namespace {

// An index is made for a dictionary of a few more than eight entries, and
// grows four times at once while small, so that a dictionary of a few
// hundred keys is rehashed twice; beyond, twice at once, so that a large
// one holds at most about 2.7 slots of 16 bytes per key.
constexpr std::size_t kFirstSize = 32;
constexpr std::size_t kSmallGrowth = 4;
constexpr std::size_t kLargeSize = 4096;

// Whether an index of `capacity` slots must grow before it takes key
// number `keys`: a small one stays at most half full (short probes), a
// large one at most three quarters (less memory per key).
bool Full(std::size_t keys, std::size_t capacity) {
  return capacity < kLargeSize ? 2 * keys > capacity : 4 * keys > 3 * capacity;
}

}  // namespace

std::size_t PosKeyIndex::Home(KOBStringAtom key) const {
  // Fibonacci hashing: atom addresses differ mostly in their middle bits.
  std::uint64_t bits = reinterpret_cast<std::uintptr_t>(key);
  bits *= 0x9E3779B97F4A7C15ull;
  return static_cast<std::size_t>(bits >> 32) & (capacity_ - 1);
}

// The slot holding `key`, or the empty slot where it would go.
std::size_t PosKeyIndex::Probe(KOBStringAtom key) const {
  std::size_t mask = capacity_ - 1;
  std::size_t i = Home(key);
  while (slots_[i].key != nullptr && slots_[i].key != key) i = (i + 1) & mask;
  return i;
}

std::size_t PosKeyIndex::Find(KOBStringAtom key) const {
  if (used_ == 0 || key == nullptr) return kAbsent;
  const Slot& slot = slots_[Probe(key)];
  return slot.key == key ? slot.position : kAbsent;
}

void PosKeyIndex::Insert(KOBStringAtom key, std::size_t position) {
  if (Full(used_ + 1, capacity_)) Grow();
  slots_[Probe(key)] = Slot{key, position};
  ++used_;
}

std::size_t PosKeyIndex::FindOrInsert(KOBStringAtom key, std::size_t position) {
  if (Full(used_ + 1, capacity_)) Grow();
  Slot& slot = slots_[Probe(key)];
  if (slot.key == key) return slot.position;
  slot = Slot{key, position};
  ++used_;
  return kAbsent;
}

void PosKeyIndex::Erase(KOBStringAtom key) {
  if (used_ == 0 || key == nullptr) return;
  std::size_t mask = capacity_ - 1;
  std::size_t hole = Probe(key);
  if (slots_[hole].key != key) return;
  slots_[hole] = Slot{};
  --used_;
  // Move back every later slot of the run that the hole would now cut off
  // from its home.
  for (std::size_t i = (hole + 1) & mask; slots_[i].key != nullptr;
       i = (i + 1) & mask) {
    std::size_t home = Home(slots_[i].key);
    bool reachable =
        hole <= i ? (home > hole && home <= i) : (home > hole || home <= i);
    if (!reachable) {
      slots_[hole] = std::exchange(slots_[i], Slot{});
      hole = i;
    }
  }
}

void PosKeyIndex::Clear() {
  slots_.reset();
  capacity_ = 0;
  used_ = 0;
}

void PosKeyIndex::Reserve(std::size_t keys) {
  if (used_ != 0) return;
  std::size_t capacity = kFirstSize;
  while (Full(keys, capacity)) capacity *= 2;
  if (capacity <= capacity_) return;
  slots_ = std::make_unique<Slot[]>(capacity);
  capacity_ = capacity;
}

void PosKeyIndex::Grow() {
  std::size_t oldCapacity = capacity_;
  std::size_t capacity = std::max(
      kFirstSize, (oldCapacity < kLargeSize ? kSmallGrowth : 2) * oldCapacity);
  std::unique_ptr<Slot[]> old =
      std::exchange(slots_, std::make_unique<Slot[]>(capacity));
  capacity_ = capacity;
  for (std::size_t i = 0; i < oldCapacity; ++i) {
    if (old[i].key != nullptr) slots_[Probe(old[i].key)] = old[i];
  }
}

}  // namespace pdfhost::internal
