#include "atom_table.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "accounting.h"
#include "immortal.h"
#include "object_model.h"
#include "slot_pool.h"
#include "text_hash.h"

namespace pdfhost::internal {
namespace {

// Texts shorter than this live inside their entry, zero-terminated.
constexpr std::size_t kInlineText = 32;

struct AtomEntry {
  std::int32_t refs = 0;  // counted references
  std::int32_t held = 0;  // held references
  std::size_t hash = 0;
  std::uint32_t length = 0;
  bool permanent = false;
  // Without holders, kept for a text that comes again (DormantAtoms).
  bool dormant = false;
  bool inDormantRing = false;
  union {
    char inlineText[kInlineText];
    char* heapText;  // a zero-terminated copy, for longer texts
  };

  bool IsInline() const { return length < kInlineText; }
  const char* Text() const { return IsInline() ? inlineText : heapText; }
  std::string_view View() const { return {Text(), length}; }
};

// An entry fills one 64-byte slot.
static_assert(sizeof(AtomEntry) + SlotPool::kPayloadAlignment == 64);

// Open addressing over the entries by text, linear probing; erasing shifts
// later slots back, so no tombstones build up, and a table left mostly empty
// (after many atoms went) shrinks, so that its probes stay in the caches.
// The table holds no references.
class TextIndex {
 public:
  struct Slot {
    std::size_t hash = 0;
    AtomEntry* entry = nullptr;  // null: empty slot
  };

  AtomEntry* Find(std::string_view text, std::size_t hash) const {
    if (slots_.empty()) return nullptr;
    std::size_t mask = slots_.size() - 1;
    for (std::size_t i = hash & mask; slots_[i].entry != nullptr;
         i = (i + 1) & mask) {
      const Slot& slot = slots_[i];
      if (slot.hash == hash && slot.entry->View() == text) return slot.entry;
    }
    return nullptr;
  }

  void Insert(AtomEntry* entry) {
    if (2 * (used_ + 1) > slots_.size()) Grow();
    slots_[FreeSlotFor(entry->hash)] = Slot{entry->hash, entry};
    ++used_;
  }

  void Erase(AtomEntry* entry) {
    std::size_t mask = slots_.size() - 1;
    std::size_t hole = entry->hash & mask;
    while (slots_[hole].entry != entry) hole = (hole + 1) & mask;
    slots_[hole] = Slot{};
    --used_;
    // Move back every later slot of the run that the hole would now cut off
    // from its home.
    for (std::size_t i = (hole + 1) & mask; slots_[i].entry != nullptr;
         i = (i + 1) & mask) {
      std::size_t home = slots_[i].hash & mask;
      bool reachable =
          hole <= i ? (home > hole && home <= i) : (home > hole || home <= i);
      if (!reachable) {
        slots_[hole] = std::exchange(slots_[i], Slot{});
        hole = i;
      }
    }
    if (slots_.size() > kFewestSlots && 8 * used_ < slots_.size()) Shrink();
  }

 private:
  std::size_t FreeSlotFor(std::size_t hash) const {
    std::size_t mask = slots_.size() - 1;
    std::size_t i = hash & mask;
    while (slots_[i].entry != nullptr) i = (i + 1) & mask;
    return i;
  }

  static constexpr std::size_t kFewestSlots = 64;

  void Grow() { Rehash(std::max(kFewestSlots, 2 * slots_.size())); }

  // To a quarter full; nothing changes when there is no memory for it.
  void Shrink() {
    try {
      Rehash(std::max(kFewestSlots, std::bit_ceil(4 * used_)));
    } catch (const std::bad_alloc&) {
    }
  }

  void Rehash(std::size_t size) {
    std::vector<Slot> old = std::exchange(slots_, std::vector<Slot>(size));
    for (const Slot& slot : old) {
      if (slot.entry != nullptr) slots_[FreeSlotFor(slot.hash)] = slot;
    }
  }

  std::vector<Slot> slots_;  // size 0 or a power of two
  std::size_t used_ = 0;
};

// Entries whose last holder went, kept in the table for a while: the same
// keys come back with every settings text read, and a dormant entry is
// found again by its text without being made anew. A dormant entry is no
// atom (no call accepts its handle), it is only not yet freed. The ring
// holds the kDormant entries made dormant last, oldest first; one that left
// dormancy stays in the ring until its turn comes, and is then let go.
class DormantAtoms {
 public:
  static constexpr std::size_t kDormant = 4096;

  // Makes an entry without holders dormant; answers the entry that must now
  // be freed for good to make room, or null.
  AtomEntry* Add(AtomEntry* entry) {
    entry->dormant = true;
    if (entry->inDormantRing) return nullptr;
    if (ring_.empty()) ring_.resize(kDormant);
    AtomEntry* evicted = nullptr;
    std::size_t tail = (head_ + count_) % kDormant;
    if (count_ == kDormant) {
      evicted = LetGo(ring_[tail]);
      head_ = (head_ + 1) % kDormant;
    } else {
      ++count_;
    }
    ring_[tail] = entry;
    entry->inDormantRing = true;
    return evicted;
  }

  // Empties the ring; calls free(entry) for each entry still dormant.
  template <typename Free>
  void Drain(Free free) {
    for (; count_ != 0; --count_, head_ = (head_ + 1) % kDormant) {
      if (AtomEntry* entry = LetGo(ring_[head_])) free(entry);
    }
    head_ = 0;
  }

 private:
  // Takes the entry out of the ring: itself when it is still dormant.
  static AtomEntry* LetGo(AtomEntry* entry) {
    entry->inDormantRing = false;
    return entry->dormant ? entry : nullptr;
  }

  std::vector<AtomEntry*> ring_;  // kDormant entries once used
  std::size_t head_ = 0;
  std::size_t count_ = 0;
};

struct Table {
  SlotPool pool{sizeof(AtomEntry)};
  TextIndex byText;
  DormantAtoms dormant;
  std::size_t counted = 0;  // entries with a counted reference
};

constinit Immortal<Table> atoms;

Table& table() { return atoms.value; }

AtomEntry* Entry(KOBStringAtom atom) {
  return reinterpret_cast<AtomEntry*>(atom);
}

KOBStringAtom Handle(AtomEntry* entry) {
  return reinterpret_cast<KOBStringAtom>(entry);
}

AtomEntry* LiveEntry(KOBStringAtom atom) {
  return table().pool.IsLive(atom) && !Entry(atom)->dormant ? Entry(atom)
                                                            : nullptr;
}

// The entry (live or dormant) whose own inline text is `text`, or null. A
// caller that passes an atom's text back (a key it got from a dictionary
// iterator) so finds the atom without hashing.
AtomEntry* OwnerOf(const char* text) {
  auto address = reinterpret_cast<std::uintptr_t>(text);
  auto* entry =
      reinterpret_cast<AtomEntry*>(address - offsetof(AtomEntry, inlineText));
  if (!table().pool.IsLive(entry)) return nullptr;
  return entry->IsInline() && entry->inlineText == text ? entry : nullptr;
}

// The entry of `text`, made when there is none, for a caller that gives it
// a holder at once; null without memory.
AtomEntry* Intern(const char* text) {
  if (AtomEntry* owner = OwnerOf(text)) {
    owner->dormant = false;
    return owner;
  }
  Table& t = table();
  std::string_view view = text;
  std::size_t hash = TextHash(view);
  if (AtomEntry* found = t.byText.Find(view, hash)) {
    found->dormant = false;
    return found;
  }
  if (view.size() > UINT32_MAX) return nullptr;
  char* copy = nullptr;
  if (view.size() >= kInlineText) {
    copy = static_cast<char*>(std::malloc(view.size() + 1));
    if (copy == nullptr) return nullptr;
  }
  void* slot = t.pool.Take();
  if (slot == nullptr) {
    std::free(copy);
    return nullptr;
  }
  auto* entry = new (slot) AtomEntry;
  entry->hash = hash;
  entry->length = static_cast<std::uint32_t>(view.size());
  char* target = copy != nullptr ? copy : entry->inlineText;
  std::memcpy(target, text, view.size() + 1);
  if (copy != nullptr) entry->heapText = copy;
  try {
    t.byText.Insert(entry);
  } catch (const std::bad_alloc&) {
    std::free(copy);
    t.pool.MarkDead(entry);
    t.pool.Recycle(entry);
    return nullptr;
  }
  return entry;
}

void Free(AtomEntry* entry) {
  Table& t = table();
  t.byText.Erase(entry);
  if (!entry->IsInline()) std::free(entry->heapText);
  t.pool.MarkDead(entry);
  t.pool.Recycle(entry);
}

// An entry without holders goes dormant.
void FreeIfUnheld(AtomEntry* entry) {
  if (entry->refs > 0 || entry->held > 0 || entry->permanent ||
      entry->dormant) {
    return;
  }
  if (AtomEntry* evicted = table().dormant.Add(entry)) Free(evicted);
}

// Adds one counted reference.
void Count(AtomEntry* entry) {
  if (entry->refs++ == 0) ++table().counted;
}

// Drops one counted reference (there is one).
void Uncount(AtomEntry* entry) {
  if (--entry->refs == 0) --table().counted;
}

}  // namespace

KOBStringAtom PermanentAtom(const char* text) {
  AtomEntry* entry = Intern(text);
  if (entry == nullptr) throw std::bad_alloc();
  entry->permanent = true;
  return Handle(entry);
}

KOBStringAtom AtomAddRef(KOBStringAtom atom) {
  AtomEntry* entry = LiveEntry(atom);
  if (entry == nullptr) {
    if (atom != nullptr) RecordMisuse("AddRef of a string atom not alive");
    return nullptr;
  }
  Count(entry);
  return atom;
}

void AtomRelease(KOBStringAtom atom) {
  if (atom == nullptr) return;
  AtomEntry* entry = LiveEntry(atom);
  if (entry == nullptr || entry->refs == 0) {
    RecordMisuse("DeleteStringAtom of a string atom without a reference");
    return;
  }
  Uncount(entry);
  FreeIfUnheld(entry);
}

const char* AtomText(KOBStringAtom atom) {
  AtomEntry* entry = LiveEntry(atom);
  return entry != nullptr ? entry->Text() : nullptr;
}

KOBStringAtom HoldAtom(const char* text) {
  AtomEntry* entry = Intern(text);
  if (entry == nullptr) throw std::bad_alloc();
  ++entry->held;
  return Handle(entry);
}

void ReleaseHeldAtom(KOBStringAtom atom) {
  AtomEntry* entry = LiveEntry(atom);
  if (entry == nullptr || entry->held == 0) return;
  --entry->held;
  FreeIfUnheld(entry);
}

void MakePermanent(KOBStringAtom atom) {
  if (AtomEntry* entry = LiveEntry(atom)) entry->permanent = true;
}

bool IsLiveAtom(KOBStringAtom atom) { return LiveEntry(atom) != nullptr; }

std::size_t LiveAtomCount() { return table().counted; }

std::size_t PeakAtomEntries() { return table().pool.PeakCount(); }

void ResetPeakAtomEntries() { table().pool.ResetPeak(); }

std::vector<std::string> LiveAtomTexts() {
  std::vector<std::string> texts;
  table().pool.ForEachLive([&texts](void* slot) {
    const auto* entry = static_cast<const AtomEntry*>(slot);
    if (entry->refs > 0) texts.emplace_back(entry->View());
  });
  std::sort(texts.begin(), texts.end());
  return texts;
}

void ResetAtoms() {
  table().counted = 0;
  table().pool.ForEachLive([](void* slot) {
    auto* entry = static_cast<AtomEntry*>(slot);
    entry->refs = 0;
    FreeIfUnheld(entry);
  });
  table().dormant.Drain(Free);
}

namespace string_interface {

KOBStringAtom NewStringAtom(const char* text) {
  CountCall();
  if (text == nullptr || ShouldFail(Resource::StringAtom)) return nullptr;
  AtomEntry* entry = Intern(text);
  if (entry == nullptr) return nullptr;
  Count(entry);
  return Handle(entry);
}

void DeleteStringAtom(KOBStringAtom atom) {
  CountCall();
  AtomRelease(atom);
}

const char* GetCString(KOBStringAtom atom) {
  CountCall();
  const char* text = AtomText(atom);
  if (text == nullptr && atom != nullptr) {
    RecordMisuse("GetCString of a string atom not alive");
  }
  return text;
}

KOBStringAtom AddRef(KOBStringAtom atom) {
  CountCall();
  return AtomAddRef(atom);
}

}  // namespace string_interface

std::vector<Method> StringInterfaceMethods() {
#define PDFHOST_ROW(name, type) PDFHOST_METHOD(string_interface, name, type),
  return {KOB_STRING_INTERFACE_METHODS(PDFHOST_ROW)};
#undef PDFHOST_ROW
}

}  // namespace pdfhost::internal
