#include "pos_dict.h"

#include <new>
#include <utility>

#include "pos_object.h"

namespace pdfhost::internal {

namespace {

// Holes are closed up only when there are this many, so that a small
// dictionary's positions stay put while it is being changed.
constexpr std::size_t kFewestHolesToClose = 8;

// Up to this many entry positions, a look-up scans them (key atoms compare
// as pointers) and the index stays empty.
constexpr std::size_t kMostScanned = 8;

// Room for the entries of a new dictionary (most are small).
constexpr std::size_t kFirstSlots = 4;

}  // namespace

PosDict::~PosDict() {
  for (const Entry& entry : slots_) {
    if (entry.key == nullptr) continue;
    AtomRelease(entry.key);
    ContainerRelease(entry.value);
  }
}

std::size_t PosDict::Find(KOBStringAtom key) const {
  if (key == nullptr) return PosKeyIndex::kAbsent;
  std::size_t found = PosKeyIndex::kAbsent;
  if (next_ < slots_.size() && slots_[next_].key == key) {
    found = next_;
  } else if (slots_.size() > kMostScanned) {
    found = index_.Find(key);
  } else {
    for (std::size_t i = 0; i < slots_.size() && found == PosKeyIndex::kAbsent;
         ++i) {
      if (slots_[i].key == key) found = i;
    }
  }
  if (found != PosKeyIndex::kAbsent) next_ = found + 1;
  return found;
}

// Once there are too many positions to scan, the index holds every key.
void PosDict::Index(std::size_t first) {
  if (slots_.size() <= kMostScanned) return;
  for (std::size_t i = first; i < slots_.size(); ++i) {
    if (slots_[i].key != nullptr) index_.Insert(slots_[i].key, i);
  }
}

POSObject PosDict::Get(KOBStringAtom key) const {
  std::size_t position = Find(key);
  return position != PosKeyIndex::kAbsent ? slots_[position].value : nullptr;
}

POSObject PosDict::GetByText(std::string_view keyText) const {
  for (const Entry& entry : slots_) {
    if (entry.key != nullptr && AtomText(entry.key) == keyText) {
      return entry.value;
    }
  }
  return nullptr;
}

bool PosDict::Put(KOBStringAtom key, POSObject value) {
  if (key == nullptr || !IsPosValue(value)) return false;
  if (slots_.size() > kMostScanned) return PutIndexed(key, value);
  std::size_t position = Find(key);
  if (position != PosKeyIndex::kAbsent) {
    Replace(position, value);
    return true;
  }
  if (slots_.empty()) slots_.reserve(kFirstSlots);
  if (!Append(key, value)) return false;
  Index(slots_.size() == kMostScanned + 1 ? 0 : slots_.size() - 1);
  return true;
}

// Put into a dictionary that has its index: one probe finds the key or
// files the new entry's position. Room for the entry is made first, so that
// nothing can fail once the index holds it.
bool PosDict::PutIndexed(KOBStringAtom key, POSObject value) {
  if (next_ < slots_.size() && slots_[next_].key == key) {
    Replace(next_++, value);
    return true;
  }
  if (slots_.size() == slots_.capacity()) slots_.reserve(2 * slots_.size());
  std::size_t position = index_.FindOrInsert(key, slots_.size());
  if (position != PosKeyIndex::kAbsent) {
    Replace(position, value);
    next_ = position + 1;
    return true;
  }
  if (Append(key, value)) return true;
  index_.Erase(key);
  return false;
}

bool PosDict::Reserve(std::size_t entries) {
  try {
    slots_.reserve(entries);
    if (entries > kMostScanned) index_.Reserve(entries);
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

// A new entry at the end; false, with nothing changed, for a key atom that
// is not alive.
bool PosDict::Append(KOBStringAtom key, POSObject value) {
  KOBStringAtom heldKey = AtomAddRef(key);
  if (heldKey == nullptr) return false;
  slots_.push_back(Entry{heldKey, ContainerAddRef(value), AtomText(heldKey)});
  ++count_;
  return true;
}

void PosDict::Replace(std::size_t position, POSObject value) {
  POSObject old = std::exchange(slots_[position].value, ContainerAddRef(value));
  ContainerRelease(old);
}

bool PosDict::Remove(KOBStringAtom key) {
  std::size_t position = Find(key);
  if (position == PosKeyIndex::kAbsent) return false;
  Entry removed = std::exchange(slots_[position], Entry{nullptr, nullptr});
  if (slots_.size() > kMostScanned) index_.Erase(key);
  --count_;
  std::size_t holes = slots_.size() - count_;
  if (holes >= kFewestHolesToClose && holes > count_) CloseHoles();
  AtomRelease(removed.key);
  ContainerRelease(removed.value);
  return true;
}

void PosDict::CloseHoles() {
  std::vector<Entry> kept;
  kept.reserve(count_);
  for (const Entry& entry : slots_) {
    if (entry.key != nullptr) kept.push_back(entry);
  }
  slots_ = std::move(kept);
  index_.Clear();
  Index(0);
  ++generation_;
}

const ContainerType* DefinePosDictType() {
  gPosDictType = DefinePosValueType("POSDict", PosKind::kDict);
  return gPosDictType;
}

POSObject MakePosDict() { return NewPosObject<PosDict>(PosDictType()); }

namespace pos_dict {

POSObject NewPOSDict() {
  CountCall();
  return MakePosDict();
}

int32_t IsPOSDict(POSObject object) {
  CountCall();
  return AsPosDict(object) != nullptr;
}

POSObject Get(POSObject dict, KOBStringAtom key) {
  CountCall();
  PosDict* instance = AsPosDict(dict);
  return instance != nullptr ? instance->Get(key) : nullptr;
}

POSObject DeepGet(POSObject dict, const char* path) {
  CountCall();
  if (path == nullptr) return nullptr;
  POSObject current = dict;
  std::string_view rest = path;
  for (int level = 0; level < kMaxPosNesting; ++level) {
    PosDict* instance = AsPosDict(current);
    if (instance == nullptr) return nullptr;
    std::size_t slash = rest.find('/');
    current = instance->GetByText(rest.substr(0, slash));
    if (slash == std::string_view::npos) return current;
    rest.remove_prefix(slash + 1);
  }
  return nullptr;
}

int32_t Put(POSObject dict, KOBStringAtom key, POSObject value) {
  CountCall();
  PosDict* instance = AsPosDict(dict);
  return instance != nullptr && instance->Put(key, value);
}

int32_t Remove(POSObject dict, KOBStringAtom key) {
  CountCall();
  PosDict* instance = AsPosDict(dict);
  return instance != nullptr && instance->Remove(key);
}

}  // namespace pos_dict
}  // namespace pdfhost::internal
