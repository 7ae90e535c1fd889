// A hash index from dictionary key atom to entry position, for the POS
// dictionary's constant-time look-up.
//
// Atoms are interned, so the atom pointer stands for its text: the index
// hashes and compares pointers and never reads an atom. Open addressing with
// linear probing; erasing shifts later slots back, so no tombstones build up.
// The index holds no references; its owner keeps keys alive.
//
// Threads: single-threaded. Failure: only std::bad_alloc.
#ifndef PDFSETTINGS_HOST_POS_KEY_INDEX_H
#define PDFSETTINGS_HOST_POS_KEY_INDEX_H

#include <cstddef>
#include <cstdint>
#include <memory>

#include "pdfsettings/kob_abi.h"

namespace pdfhost::internal {

class PosKeyIndex {
 public:
  static constexpr std::size_t kAbsent = SIZE_MAX;

  // The position stored for `key`, or kAbsent.
  std::size_t Find(KOBStringAtom key) const;
  // Stores `position` for a key that is not in the index.
  void Insert(KOBStringAtom key, std::size_t position);
  // The position stored for `key`; when there is none, stores `position`
  // and answers kAbsent. One probe for both.
  std::size_t FindOrInsert(KOBStringAtom key, std::size_t position);
  void Erase(KOBStringAtom key);
  void Clear();
  // Room for `keys` keys without growing (an empty index only).
  void Reserve(std::size_t keys);

 private:
  struct Slot {
    KOBStringAtom key = nullptr;  // null: empty slot
    std::size_t position = 0;
  };

  std::size_t Home(KOBStringAtom key) const;
  std::size_t Probe(KOBStringAtom key) const;
  void Grow();

  std::unique_ptr<Slot[]> slots_;
  std::size_t capacity_ = 0;  // 0 or a power of two
  std::size_t used_ = 0;
};

}  // namespace pdfhost::internal

#endif  // PDFSETTINGS_HOST_POS_KEY_INDEX_H
