// A pool of fixed-size slots for host objects whose handles a caller may
// give back twice or keep using after they died (containers, string atoms).
//
// Slots live in slabs that the pool owns and never returns to the allocator
// before Clear, so the pool can tell, without reading anything outside its
// own memory, whether an arbitrary pointer is the payload of a live slot: a
// slab is aligned to its own size, so a pointer's slab base is found by
// masking and looked up in a small hash set of slab bases; a header before
// each payload then says whether the slot is live. No per-object allocation,
// no hash of the object itself. The pool writes no slot before it first
// hands it out, so a new slab costs no memory page until its slots are
// used (a short command uses a few of its 64 pages): the slots of the
// newest slab never taken are told by their place, not by their header.
//
// A slot dies in two steps: MarkDead makes IsLive false at once (its memory
// stays usable, so an object may be torn down in place with its handle
// already dead), Recycle then lets it be reused. A recycled slot first waits
// in a quarantine of the kQuarantine slots recycled last, so a handle kept
// after release stays recognisably dead while that many other objects come
// and go; slots leaving the quarantine are reused newest first, so that the
// memory handed out is the memory used last (warm in the caches), however
// many slots the pool once had. Under AddressSanitizer the payload of a slot
// that is not live is poisoned, so that a caller reading a released object
// directly is caught.
//
// Threads: single-threaded, like the whole host.
// Failure: Take answers null when memory runs out; nothing throws.
#ifndef PDFSETTINGS_HOST_SLOT_POOL_H
#define PDFSETTINGS_HOST_SLOT_POOL_H

#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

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

class SlotPool {
 public:
  // Payloads are aligned to this, and no more.
  static constexpr std::size_t kPayloadAlignment = 8;

  // Slots recycled last that are not reused before every other free slot.
  static constexpr std::size_t kQuarantine = 1024;
  static_assert(std::has_single_bit(kQuarantine));

  // The bytes from one slot to the next for payloads of `payloadSize`.
  static constexpr std::size_t StrideFor(std::size_t payloadSize) {
    return std::bit_ceil(kHeaderSize + payloadSize);
  }

  // Payloads of `payloadSize` bytes, at most 64 KiB.
  constexpr explicit SlotPool(std::size_t payloadSize)
      : stride_(StrideFor(payloadSize)), slotsPerSlab_(kSlabSize / stride_) {}
  SlotPool(const SlotPool&) = delete;
  SlotPool& operator=(const SlotPool&) = delete;
  ~SlotPool();

  // The payload of a new live slot, uninitialised; null without memory.
  // Inline for the common case, a free slot out of quarantine.
  void* Take() {
    Header* header;
    if (freeCount_ != 0) {
      header = free_[--freeCount_];
      // The next one out left the quarantine a while ago and is cold by
      // now: fetch it while this one is being filled.
      if (freeCount_ != 0) __builtin_prefetch(free_[freeCount_ - 1], 1);
    } else {
      header = TakeNotFree();
      if (header == nullptr) return nullptr;
    }
    header->state = kLive;
    if (++live_ > peak_) peak_ = live_;
    void* payload = PayloadOf(header);
    Unpoison(payload, stride_ - kHeaderSize);
    return payload;
  }
  // The live slot of `payload` is no longer live; its memory stays as it is
  // until Recycle.
  void MarkDead(void* payload) {
    HeaderOf(payload)->state = kDead;
    --live_;
  }
  // A slot marked dead may now be reused.
  void Recycle(void* payload) {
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

  // True when `pointer` is the payload of a live slot of this pool. Reads
  // nothing that the pool does not own.
  bool IsLive(const void* pointer) const { return IsLiveIn(pointer, stride_); }
  // The same for a pool whose stride the caller knows at compile time
  // (StrideFor), which saves reading it.
  template <std::size_t kStride>
  bool IsLive(const void* pointer) const {
    return IsLiveIn(pointer, kStride);
  }

  // True when `payload`, which was once a payload of this pool, is live
  // now: its slot's memory stays the pool's until Clear, so only its header
  // is read.
  static bool IsLiveSlot(const void* payload) {
    return reinterpret_cast<const Header*>(
               static_cast<const unsigned char*>(payload) - kHeaderSize)
               ->state == kLive;
  }

  // A word of the slot's own header that the pool never touches while the
  // slot is live: the owner's to use, so that its payload need not hold it.
  static std::int32_t& OwnerWord(void* payload) {
    return HeaderOf(payload)->owner;
  }

  std::size_t LiveCount() const { return live_; }
  // The most slots live at once since the pool was made or the last
  // ResetPeak.
  std::size_t PeakCount() const { return peak_; }
  void ResetPeak() { peak_ = live_; }

  // Calls visit(payload) for each slot live when the walk reaches it. visit
  // may take and kill slots, also slots not yet visited.
  template <typename Visit>
  void ForEachLive(Visit visit) const {
    for (std::size_t s = 0; s < slabs_.size(); ++s) {
      for (std::size_t i = 0; i < TakenIn(s); ++i) {
        Header* header = SlotAt(slabs_[s], i);
        if (header->state == kLive) visit(PayloadOf(header));
      }
    }
  }

  // Gives every slab back to the allocator. Only when no slot is live or
  // dead-but-not-recycled.
  void Clear();

 private:
  enum State : std::uint32_t { kFree = 0, kLive = 0x4C495645, kDead = 1 };

  struct Header {
    State state;
    std::int32_t owner;  // OwnerWord
  };
  static constexpr std::size_t kHeaderSize = kPayloadAlignment;
  static_assert(sizeof(Header) <= kHeaderSize);

  static constexpr std::size_t kSlabShift = 18;
  static constexpr std::size_t kSlabSize = std::size_t{1} << kSlabShift;

  bool IsLiveIn(const void* pointer, std::size_t stride) const {
    auto address = reinterpret_cast<std::uintptr_t>(pointer);
    std::uintptr_t base = address & ~(std::uintptr_t{kSlabSize} - 1);
    if (((address - base) & (stride - 1)) != kHeaderSize || !HasSlab(base)) {
      return false;
    }
    // A slot never taken, whose header the pool has not written.
    if (address - freshBegin_ < freshEnd_ - freshBegin_) return false;
    return IsLiveSlot(pointer);
  }

  // The slots of slab s taken at least once: the first ones.
  std::size_t TakenIn(std::size_t s) const {
    return s + 1 == slabs_.size() ? slotsPerSlab_ - fresh_ : slotsPerSlab_;
  }

  Header* SlotAt(unsigned char* slab, std::size_t index) const {
    return reinterpret_cast<Header*>(slab + index * stride_);
  }
  static void* PayloadOf(Header* header) {
    return reinterpret_cast<unsigned char*>(header) + kHeaderSize;
  }
  static Header* HeaderOf(const void* payload) {
    return reinterpret_cast<Header*>(
        const_cast<unsigned char*>(static_cast<const unsigned char*>(payload)) -
        kHeaderSize);
  }

  std::size_t SetHome(std::uintptr_t base) const {
    std::uint64_t bits = (base >> kSlabShift) * 0x9E3779B97F4A7C15ull;
    return static_cast<std::size_t>(bits >> 32) & (slabSet_.size() - 1);
  }

  // Look-ups come in runs on the objects of a few slabs, which a small
  // direct-mapped cache in front of the set answers.
  static std::size_t CacheLine(std::uintptr_t base) {
    return (base >> kSlabShift) & (kSlabCache - 1);
  }
  bool HasSlab(std::uintptr_t base) const {
    std::uintptr_t& cached = slabCache_[CacheLine(base)];
    if (cached == base) return true;
    if (slabSet_.empty()) return false;
    std::size_t mask = slabSet_.size() - 1;
    for (std::size_t i = SetHome(base); slabSet_[i] != 0; i = (i + 1) & mask) {
      if (slabSet_[i] == base) {
        cached = base;
        return true;
      }
    }
    return false;
  }

  // Under AddressSanitizer, the payload of a slot that is not live is
  // poisoned.
  static void Poison(void* payload, std::size_t size) {
#ifdef PDFHOST_ASAN
    ASAN_POISON_MEMORY_REGION(payload, size);
#else
    (void)payload;
    (void)size;
#endif
  }
  static void Unpoison(void* payload, std::size_t size) {
#ifdef PDFHOST_ASAN
    ASAN_UNPOISON_MEMORY_REGION(payload, size);
#else
    (void)payload;
    (void)size;
#endif
  }

  bool AddSlab();
  void GrowSlabSet();
  // A slot when none out of quarantine is free: a fresh one, else the
  // oldest in quarantine, else one of a new slab; null without memory.
  Header* TakeNotFree();
  Header* TakeFresh();
  void InsertSlab(std::uintptr_t base);

  std::size_t stride_;  // header and payload, a power of two
  std::size_t slotsPerSlab_;
  std::vector<unsigned char*> slabs_;
  // Open addressing over slab bases; 0 marks an empty entry. Size 0 or a
  // power of two, at most half full.
  std::vector<std::uintptr_t> slabSet_;
  // Slab bases found lately, by CacheLine; 0 for none. Slab bases are
  // never 0. Slabs often lie a fixed distance apart, so there are more
  // lines than a run of look-ups touches slabs.
  static constexpr std::size_t kSlabCache = 64;
  mutable std::uintptr_t slabCache_[kSlabCache] = {};
  std::size_t fresh_ = 0;  // slots of the newest slab never taken yet
  // Where those slots lie: [freshBegin_, freshEnd_), empty without slabs.
  std::uintptr_t freshBegin_ = 0;
  std::uintptr_t freshEnd_ = 0;
  // The quarantine: slots recycled last, oldest first from ringHead_ on,
  // wrapping around; kQuarantine entries once the first slab is made.
  std::vector<Header*> ring_;
  std::size_t ringHead_ = 0;
  std::size_t ringCount_ = 0;
  // Slots out of quarantine, the newest at freeCount_ - 1. It has room for
  // every slot, so Recycle never allocates.
  std::vector<Header*> free_;
  std::size_t freeCount_ = 0;
  std::size_t live_ = 0;
  std::size_t peak_ = 0;
};

}  // namespace pdfhost::internal

#endif  // PDFSETTINGS_HOST_SLOT_POOL_H
