#include "pos_dict.h"

#include <utility>

#include "pos_object.h"

namespace pdfhost::internal {

namespace {

// Holes are closed up only when there are this many, so that a small
// dictionary's positions stay put while it is being changed.
constexpr std::size_t kFewestHolesToClose = 8;

}  // namespace

PosDict::~PosDict() {
  for (const Entry& entry : slots_) {
    if (entry.key == nullptr) continue;
    AtomRelease(entry.key);
    ContainerRelease(entry.value);
  }
}

POSObject PosDict::Get(KOBStringAtom key) const {
  std::size_t position = index_.Find(key);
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
  std::size_t position = index_.Find(key);
  if (position != PosKeyIndex::kAbsent) {
    POSObject old =
        std::exchange(slots_[position].value, ContainerAddRef(value));
    ContainerRelease(old);
    return true;
  }
  KOBStringAtom heldKey = AtomAddRef(key);
  if (heldKey == nullptr) return false;
  slots_.push_back(Entry{heldKey, ContainerAddRef(value)});
  index_.Insert(heldKey, slots_.size() - 1);
  ++count_;
  return true;
}

bool PosDict::Remove(KOBStringAtom key) {
  std::size_t position = index_.Find(key);
  if (position == PosKeyIndex::kAbsent) return false;
  Entry removed = std::exchange(slots_[position], Entry{nullptr, nullptr});
  index_.Erase(key);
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
  index_.Clear();
  for (const Entry& entry : slots_) {
    if (entry.key == nullptr) continue;
    index_.Insert(entry.key, kept.size());
    kept.push_back(entry);
  }
  slots_ = std::move(kept);
  ++generation_;
}

const ContainerType* PosDictType() {
  static const ContainerType* type = DefinePosValueType("POSDict");
  return type;
}

POSObject MakePosDict() { return NewPosObject<PosDict>(PosDictType()); }

PosDict* AsPosDict(POSObject object) {
  return static_cast<PosDict*>(InstanceOf(object, PosDictType()));
}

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
