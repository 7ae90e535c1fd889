// The POS array: POS values in order, each held with a reference of the
// array's own. The procedures of POSArrayInterface, and the class the other
// POS services use.
//
// Only POS values go in: a null, released or foreign handle (a stream, an
// iterator) is refused and nothing changes. A value is referenced before
// the one it replaces is released, so the same object may be put back in its
// own place. Every procedure accepts a null or foreign array handle and
// answers 0 or null; indexes count from 0 and an index outside the array
// answers 0 or null. Ownership and failure as for every POS object
// (pos_object.h).
#ifndef PDFSETTINGS_HOST_POS_ARRAY_H
#define PDFSETTINGS_HOST_POS_ARRAY_H

#include <cstddef>
#include <vector>

#include "object_model.h"

namespace pdfhost::internal {

class PosArray {
 public:
  PosArray() = default;
  PosArray(const PosArray&) = delete;
  PosArray& operator=(const PosArray&) = delete;
  ~PosArray();

  std::size_t Count() const { return elements_.size(); }
  // The element at `index`, or null outside the array.
  POSObject At(std::size_t index) const;
  bool Append(POSObject element);
  // Makes room for `elements` elements in all (a copy); false without
  // memory.
  bool Reserve(std::size_t elements);
  bool SetAt(std::size_t index, POSObject element);
  bool Remove(std::size_t index);

 private:
  std::vector<POSObject> elements_;
};

// The type, defined at its first use; then read without a guard, since
// every POS call asks for it.
const ContainerType* DefinePosArrayType();
inline constinit const ContainerType* gPosArrayType = nullptr;
inline const ContainerType* PosArrayType() {
  return gPosArrayType != nullptr ? gPosArrayType : DefinePosArrayType();
}
POSObject MakePosArray();
// The array's instance, or null when `object` is no POS array.
// Inline: every procedure on a PosArray starts with it.
inline PosArray* AsPosArray(POSObject object) {
  return static_cast<PosArray*>(InstanceOf(object, PosArrayType()));
}

namespace pos_array {
POSObject NewPOSArray();
int32_t IsPOSArray(POSObject object);
POSObject GetAt(POSObject array, int32_t index);
int32_t Count(POSObject array);
int32_t SetAt(POSObject array, int32_t index, POSObject element);
int32_t Append(POSObject array, POSObject element);
int32_t Remove(POSObject array, int32_t index);
}  // namespace pos_array

}  // namespace pdfhost::internal

#endif  // PDFSETTINGS_HOST_POS_ARRAY_H
