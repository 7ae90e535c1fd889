// The POS dictionary: POS values under key atoms, in insertion order. The
// procedures of POSDictInterface, and the class the other POS services use.
//
// Entries keep the order in which their keys were first put; Put of a key
// that is present replaces the value in place, and Remove keeps the order of
// the rest. Look-up is constant time on average: a small dictionary scans
// its few entries, a larger one has a PosKeyIndex. The
// dictionary holds a reference to each key atom and each value; a new value
// is referenced before the one it replaces is released, so the same object
// may be put back under its key. Only POS values go in: a null, released or
// foreign value is refused and nothing changes.
//
// Entry positions: a removed entry leaves a hole (a null key) that iterators
// step over; when holes outnumber entries the dictionary closes them up and
// moves Generation(), which tells iterators that positions changed.
//
// Every procedure accepts a null or foreign dictionary handle and answers 0
// or null. Ownership and failure as for every POS object (pos_object.h).
#ifndef PDFSETTINGS_HOST_POS_DICT_H
#define PDFSETTINGS_HOST_POS_DICT_H

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "object_model.h"
#include "pos_key_index.h"

namespace pdfhost::internal {

class PosDict {
 public:
  struct Entry {
    KOBStringAtom key;  // null: a removed entry
    POSObject value;
    // The key's text, kept while the entry holds the key: an iterator hands
    // it out for every entry.
    const char* keyText = nullptr;
  };

  PosDict() = default;
  PosDict(const PosDict&) = delete;
  PosDict& operator=(const PosDict&) = delete;
  ~PosDict();

  // The value under `key`, or null.
  POSObject Get(KOBStringAtom key) const;
  // The value under the key whose text is `keyText` (a scan), or null.
  POSObject GetByText(std::string_view keyText) const;
  bool Put(KOBStringAtom key, POSObject value);
  bool Remove(KOBStringAtom key);
  // Makes room for `entries` entries in all, index included, so that a
  // dictionary whose size is known (a copy) holds no spare room; false
  // without memory.
  bool Reserve(std::size_t entries);

  // Entries present.
  std::size_t Count() const { return count_; }
  // Entries in order, removed ones as holes.
  const std::vector<Entry>& Slots() const { return slots_; }
  std::uint64_t Generation() const { return generation_; }

 private:
  // The position of `key`, or PosKeyIndex::kAbsent.
  std::size_t Find(KOBStringAtom key) const;
  void Index(std::size_t first);
  bool PutIndexed(KOBStringAtom key, POSObject value);
  bool Append(KOBStringAtom key, POSObject value);
  // The value at `position` becomes `value` (referenced before the old one
  // is released).
  void Replace(std::size_t position, POSObject value);
  void CloseHoles();

  std::vector<Entry> slots_;
  PosKeyIndex index_;
  std::size_t count_ = 0;
  std::uint64_t generation_ = 0;
  // Where the next look-up is tried first: callers often get the entries in
  // their order (walking the keys with an iterator), and the entry after the
  // last one found is then already at hand.
  mutable std::size_t next_ = 0;
};

// The type, defined at its first use; then read without a guard, since
// every POS call asks for it.
const ContainerType* DefinePosDictType();
inline constinit const ContainerType* gPosDictType = nullptr;
inline const ContainerType* PosDictType() {
  return gPosDictType != nullptr ? gPosDictType : DefinePosDictType();
}
POSObject MakePosDict();
// The dictionary's instance, or null when `object` is no POS dictionary.
// Inline: every procedure on a PosDict starts with it.
inline PosDict* AsPosDict(POSObject object) {
  return static_cast<PosDict*>(InstanceOf(object, PosDictType()));
}

namespace pos_dict {
POSObject NewPOSDict();
int32_t IsPOSDict(POSObject object);
POSObject Get(POSObject dict, KOBStringAtom key);
POSObject DeepGet(POSObject dict, const char* path);
int32_t Put(POSObject dict, KOBStringAtom key, POSObject value);
int32_t Remove(POSObject dict, KOBStringAtom key);
}  // namespace pos_dict

}  // namespace pdfhost::internal

#endif  // PDFSETTINGS_HOST_POS_DICT_H
