#include "slot_pool.h"

#include <algorithm>
#include <bit>
#include <new>
#include <utility>

#if defined(__SANITIZE_ADDRESS__)
#define PDFHOST_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PDFHOST_ASAN 1
#endif
#endif

#ifdef PDFHOST_ASAN
#include <sanitizer/asan_interface.h>
#endif

namespace pdfhost::internal {
namespace {

void Poison(void* payload, std::size_t size) {
#ifdef PDFHOST_ASAN
  ASAN_POISON_MEMORY_REGION(payload, size);
#else
  (void)payload;
  (void)size;
#endif
}

void Unpoison(void* payload, std::size_t size) {
#ifdef PDFHOST_ASAN
  ASAN_UNPOISON_MEMORY_REGION(payload, size);
#else
  (void)payload;
  (void)size;
#endif
}

}  // namespace

SlotPool::~SlotPool() { Clear(); }

void* SlotPool::Take() {
  Header* header = nullptr;
  if (fresh_ != 0) {
    header = SlotAt(slabs_.back(), slotsPerSlab_ - fresh_--);
  } else if (ringCount_ != 0) {
    std::size_t mask = ring_.size() - 1;
    header = ring_[ringHead_];
    ringHead_ = (ringHead_ + 1) & mask;
    // The next one handed out is cold by now: fetch it while this one is
    // being filled.
    if (--ringCount_ != 0) __builtin_prefetch(ring_[ringHead_], 1);
  } else {
    if (!AddSlab()) return nullptr;
    header = SlotAt(slabs_.back(), slotsPerSlab_ - fresh_--);
  }
  header->state = kLive;
  if (++live_ > peak_) peak_ = live_;
  void* payload = PayloadOf(header);
  Unpoison(payload, stride_ - kHeaderSize);
  return payload;
}

void SlotPool::MarkDead(void* payload) {
  HeaderOf(payload)->state = kDead;
  --live_;
}

void SlotPool::Recycle(void* payload) {
  Header* header = HeaderOf(payload);
  header->state = kFree;
  Poison(payload, stride_ - kHeaderSize);
  ring_[(ringHead_ + ringCount_++) & (ring_.size() - 1)] = header;
}

void SlotPool::Clear() {
  for (unsigned char* slab : slabs_) {
    Unpoison(slab, kSlabSize);
    ::operator delete (slab, std::align_val_t{kSlabSize});
  }
  slabs_.clear();
  slabSet_.clear();
  lastSlab_ = 0;
  fresh_ = 0;
  ring_.clear();
  ringHead_ = 0;
  ringCount_ = 0;
  live_ = 0;
}

bool SlotPool::AddSlab() {
  try {
    slabs_.reserve(slabs_.size() + 1);
    if (2 * (slabs_.size() + 1) > slabSet_.size()) GrowSlabSet();
    GrowRing((slabs_.size() + 1) * slotsPerSlab_);
  } catch (const std::bad_alloc&) {
    return false;
  }
  auto* slab = static_cast<unsigned char*>(
      ::operator new (kSlabSize, std::align_val_t{kSlabSize}, std::nothrow));
  if (slab == nullptr) return false;
  for (std::size_t i = 0; i < slotsPerSlab_; ++i) {
    Header* header = SlotAt(slab, i);
    header->state = kFree;
    Poison(PayloadOf(header), stride_ - kHeaderSize);
  }
  slabs_.push_back(slab);
  InsertSlab(reinterpret_cast<std::uintptr_t>(slab));
  fresh_ = slotsPerSlab_;
  return true;
}

// Makes the ring hold at least `slots` entries, keeping its order.
void SlotPool::GrowRing(std::size_t slots) {
  if (ring_.size() >= slots) return;
  std::vector<Header*> grown(std::bit_ceil(slots));
  for (std::size_t i = 0; i < ringCount_; ++i) {
    grown[i] = ring_[(ringHead_ + i) & (ring_.size() - 1)];
  }
  ring_ = std::move(grown);
  ringHead_ = 0;
}

void SlotPool::GrowSlabSet() {
  std::vector<std::uintptr_t> old =
      std::exchange(slabSet_, std::vector<std::uintptr_t>(std::max<std::size_t>(
                                  16, 2 * slabSet_.size())));
  for (std::uintptr_t base : old) {
    if (base != 0) InsertSlab(base);
  }
}

void SlotPool::InsertSlab(std::uintptr_t base) {
  std::size_t mask = slabSet_.size() - 1;
  std::size_t i = SetHome(base);
  while (slabSet_[i] != 0) i = (i + 1) & mask;
  slabSet_[i] = base;
}

}  // namespace pdfhost::internal
