#include "pos_array.h"

#include <new>
#include <utility>

#include "pos_object.h"

namespace pdfhost::internal {

namespace {

// Room for the elements of a new array (most are small).
constexpr std::size_t kFirstElements = 4;

}  // namespace

PosArray::~PosArray() {
  for (POSObject element : elements_) ContainerRelease(element);
}

// The element comes back without a reference added for the caller; the array's own keeps it alive
// while it stays in its slot.
POSObject PosArray::At(std::size_t index) const {
  return index < elements_.size() ? elements_[index] : nullptr;
}

bool PosArray::Append(POSObject element) {
  if (!IsPosValue(element)) return false;
  // An array emptied by Remove passes here again, but its capacity is still there, so the reserve
  // then changes nothing.
  if (elements_.empty()) elements_.reserve(kFirstElements);
  elements_.push_back(ContainerAddRef(element));
  return true;
}

bool PosArray::Reserve(std::size_t elements) {
  try {
    elements_.reserve(elements);
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

bool PosArray::SetAt(std::size_t index, POSObject element) {
  if (index >= elements_.size() || !IsPosValue(element)) return false;
  POSObject old = std::exchange(elements_[index], ContainerAddRef(element));
  ContainerRelease(old);
  return true;
}

bool PosArray::Remove(std::size_t index) {
  if (index >= elements_.size()) return false;
  POSObject old = elements_[index];
  // Later elements move down: removing index 1 of three moves the one at 2 to 1. The release comes
  // last, once the array no longer lists the element.
  elements_.erase(elements_.begin() + static_cast<std::ptrdiff_t>(index));
  ContainerRelease(old);
  return true;
}

const ContainerType* DefinePosArrayType() {
  gPosArrayType = DefinePosValueType("POSArray", PosKind::kArray);
  return gPosArrayType;
}

POSObject MakePosArray() { return NewPosObject<PosArray>(PosArrayType()); }

namespace pos_array {

POSObject NewPOSArray() {
  CountCall();
  return MakePosArray();
}

int32_t IsPOSArray(POSObject object) {
  CountCall();
  return AsPosArray(object) != nullptr;
}

POSObject GetAt(POSObject array, int32_t index) {
  CountCall();
  PosArray* instance = AsPosArray(array);
  if (instance == nullptr || index < 0) return nullptr;
  return instance->At(static_cast<std::size_t>(index));
}

int32_t Count(POSObject array) {
  CountCall();
  PosArray* instance = AsPosArray(array);
  return instance != nullptr ? static_cast<int32_t>(instance->Count()) : 0;
}

int32_t SetAt(POSObject array, int32_t index, POSObject element) {
  CountCall();
  PosArray* instance = AsPosArray(array);
  if (instance == nullptr || index < 0) return 0;
  return instance->SetAt(static_cast<std::size_t>(index), element);
}

int32_t Append(POSObject array, POSObject element) {
  CountCall();
  PosArray* instance = AsPosArray(array);
  return instance != nullptr && instance->Append(element);
}

int32_t Remove(POSObject array, int32_t index) {
  CountCall();
  PosArray* instance = AsPosArray(array);
  if (instance == nullptr || index < 0) return 0;
  return instance->Remove(static_cast<std::size_t>(index));
}

}  // namespace pos_array
}  // namespace pdfhost::internal
