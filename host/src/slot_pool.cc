#include "slot_pool.h"

#include <algorithm>
#include <iterator>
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

// A free slot out of quarantine, else a fresh one, else the oldest in
// quarantine; null when every slot is live.
inline SlotPool::Header* SlotPool::TakeFree() {
  if (freeCount_ != 0) {
    Header* header = free_[--freeCount_];
    // The next one out left the quarantine a while ago and is cold by
    // now: fetch it while this one is being filled.
    if (freeCount_ != 0) __builtin_prefetch(free_[freeCount_ - 1], 1);
    return header;
  }
  if (fresh_ != 0) return TakeFresh();
  if (ringCount_ == 0) return nullptr;
  Header* header = ring_[ringHead_];
  ringHead_ = (ringHead_ + 1) & (kQuarantine - 1);
  --ringCount_;
  return header;
}

// The first slot of the newest slab never taken; there is one.
inline SlotPool::Header* SlotPool::TakeFresh() {
  Header* header = SlotAt(slabs_.back(), slotsPerSlab_ - fresh_--);
  freshBegin_ += stride_;
  return header;
}

void* SlotPool::Take() {
  Header* header = TakeFree();
  if (header == nullptr) {
    if (!AddSlab()) return nullptr;
    header = TakeFresh();
  }
  header->state = kLive;
  if (++live_ > peak_) peak_ = live_;
  void* payload = PayloadOf(header);
  Unpoison(payload, stride_ - kHeaderSize);
  return payload;
}

void SlotPool::Recycle(void* payload) {
  Header* header = HeaderOf(payload);
  header->state = kFree;
  Poison(payload, stride_ - kHeaderSize);
  std::size_t tail = (ringHead_ + ringCount_) & (kQuarantine - 1);
  if (ringCount_ == kQuarantine) {
    // The oldest in quarantine leaves it; the new one takes its place.
    free_[freeCount_++] = ring_[tail];
    ringHead_ = (ringHead_ + 1) & (kQuarantine - 1);
  } else {
    ++ringCount_;
  }
  ring_[tail] = header;
}

void SlotPool::Clear() {
  for (unsigned char* slab : slabs_) {
    Unpoison(slab, kSlabSize);
    ::operator delete (slab, std::align_val_t{kSlabSize});
  }
  slabs_.clear();
  slabSet_.clear();
  std::fill(std::begin(slabCache_), std::end(slabCache_), 0);
  fresh_ = 0;
  freshBegin_ = 0;
  freshEnd_ = 0;
  ring_.clear();
  ringHead_ = 0;
  ringCount_ = 0;
  free_.clear();
  freeCount_ = 0;
  live_ = 0;
}

bool SlotPool::AddSlab() {
  try {
    slabs_.reserve(slabs_.size() + 1);
    if (2 * (slabs_.size() + 1) > slabSet_.size()) GrowSlabSet();
    ring_.resize(kQuarantine);
    free_.resize((slabs_.size() + 1) * slotsPerSlab_);
  } catch (const std::bad_alloc&) {
    return false;
  }
  auto* slab = static_cast<unsigned char*>(
      ::operator new (kSlabSize, std::align_val_t{kSlabSize}, std::nothrow));
  if (slab == nullptr) return false;
  // No header is written before its slot is taken (TakeFresh); only the
  // payloads are poisoned, which touches the sanitizer's memory alone.
  for (std::size_t i = 0; i < slotsPerSlab_; ++i) {
    Poison(PayloadOf(SlotAt(slab, i)), stride_ - kHeaderSize);
  }
  slabs_.push_back(slab);
  InsertSlab(reinterpret_cast<std::uintptr_t>(slab));
  fresh_ = slotsPerSlab_;
  freshBegin_ = reinterpret_cast<std::uintptr_t>(slab);
  freshEnd_ = freshBegin_ + slotsPerSlab_ * stride_;
  return true;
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
