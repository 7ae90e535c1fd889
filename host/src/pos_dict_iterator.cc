/*
 * Walks a dictionary by position in its Slots(), within an end and a generation noted by Begin.
 * IsDone, CurKey and Next all go through Current(), which checks that the dictionary still
 * matches, steps over holes and yields the entry, so they agree on where the walk stands. Asking
 * may therefore move the position, but only past holes.
 */
#include "pos_dict_iterator.h"

#include <algorithm>

#include "pos_object.h"

namespace pdfhost::internal {

PosDictIterator::~PosDictIterator() { ContainerRelease(dict_); }

// For a new iterator only: dict_ is overwritten without releasing an earlier dictionary.
void PosDictIterator::Attach(POSObject dict) {
  dict_ = ContainerAddRef(dict);
  Begin();
}

void PosDictIterator::Begin() {
  const PosDict* dict = AsPosDict(dict_);
  position_ = 0;
  // Counts holes too, as it is a position. With 3 slots the end is 3, and an entry put later lands
  // at 3 or beyond, outside this walk.
  end_ = dict != nullptr ? dict->Slots().size() : 0;
  generation_ = dict != nullptr ? dict->Generation() : 0;
}

void PosDictIterator::Next() {
  // Current() first moves off any hole, so the step leaves the entry the caller would see. In a,
  // hole, b with the position at 1, it goes to 2 and then 3.
  if (Current() != nullptr) ++position_;
}

const char* PosDictIterator::CurKey() {
  const PosDict::Entry* entry = Current();
  return entry != nullptr ? entry->keyText : nullptr;
}

const PosDict::Entry* PosDictIterator::Current() {
  // The iterator's reference keeps the dictionary; only a release too many
  // elsewhere could end it.
  ContainerObject* object = LiveHeldContainer(dict_);
  const auto* dict = object != nullptr && object->type == PosDictType()
                         ? static_cast<const PosDict*>(object->instance)
                         : nullptr;
  // Closing holes moves entries: one at position 8 behind eight holes ends up at 0. Old positions
  // then mean nothing, and the walk stays done until Begin notes the new generation.
  if (dict == nullptr || dict->Generation() != generation_) {
    position_ = end_;
    return nullptr;
  }
  const std::vector<PosDict::Entry>& slots = dict->Slots();
  std::size_t end = std::min(end_, slots.size());
  while (position_ < end && slots[position_].key == nullptr) ++position_;
  // Points into the dictionary's vector, so it must not be kept across a Put or Remove.
  return position_ < end ? &slots[position_] : nullptr;
}

const ContainerType* DefinePosDictIteratorType() {
  gPosDictIteratorType = DefineType("POSDictIterator", "POSDictIterator", {});
  return gPosDictIteratorType;
}

namespace {

PosDictIterator* AsIterator(POSDictIterator iterator) {
  return static_cast<PosDictIterator*>(
      InstanceOf(iterator, PosDictIteratorType()));
}

}  // namespace

namespace pos_dict_iterator {

POSDictIterator NewPOSDictIterator(POSObject dict) {
  CountCall();
  if (AsPosDict(dict) == nullptr) return nullptr;
  POSDictIterator iterator =
      NewPosObject<PosDictIterator>(PosDictIteratorType());
  if (iterator != nullptr) AsIterator(iterator)->Attach(dict);
  return iterator;
}

void Begin(POSDictIterator iterator) {
  CountCall();
  if (PosDictIterator* instance = AsIterator(iterator)) instance->Begin();
}

void Next(POSDictIterator iterator) {
  CountCall();
  if (PosDictIterator* instance = AsIterator(iterator)) instance->Next();
}

int32_t IsDone(POSDictIterator iterator) {
  CountCall();
  PosDictIterator* instance = AsIterator(iterator);
  // A foreign handle counts as done, so a loop that runs until IsDone ends at once.
  return instance == nullptr || instance->IsDone();
}

const char* CurKey(POSDictIterator iterator) {
  CountCall();
  PosDictIterator* instance = AsIterator(iterator);
  return instance != nullptr ? instance->CurKey() : nullptr;
}

}  // namespace pos_dict_iterator
}  // namespace pdfhost::internal
