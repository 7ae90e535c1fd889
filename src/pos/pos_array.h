// CPOSArray: a CPOSObject known to hold a host POS array.
//
// Ownership and copies as CPOSObject; class-wide table pointer as CPOSNumber.
// The array keeps its own reference to every element appended; an element
// read with GetAt comes in a wrapper with a reference of its own.
//
// Failure: an array the host will not make, or a missing interface, raises
// the CKOBError "invalid container"; a failed downcast without mayFail raises
// the POSException "downcast from CPOSObject to CPOSArray failed", with
// mayFail it gives an empty wrapper and keeps no reference. GetAt past the
// end without mayFail raises the POSException "CPOSArray::GetAt subscript
// failed".
// Threads: unsynchronised, like every wrapper.
#ifndef PDFSETTINGS_POS_POS_ARRAY_H
#define PDFSETTINGS_POS_POS_ARRAY_H

#include <cstdint>

#include "pos/pos_object.h"

namespace KOB_T_NMT {

class CPOSArray : public CPOSObject {
 public:
  // Empty wrapper (no host object).
  CPOSArray() noexcept = default;
  // A new, empty host array (NewPOSArray).
  static CPOSArray New();
  // Downcast.
  CPOSArray(const CPOSObject& source, bool mayFail);

  int32_t Count() const;
  // The element at index (from 0); no element gives an empty wrapper when
  // mayFail is set.
  CPOSObject GetAt(int32_t index, bool mayFail) const;
  void Append(const CPOSObject& element);
  void Remove(int32_t index);

 private:
  // Takes a handle that a make procedure returned.
  explicit CPOSArray(POSObject made) : CPOSObject(made) {}

  static const POSArrayTable& Table();
  inline static const POSArrayTable* table_ = nullptr;
};

}  // namespace KOB_T_NMT

#endif  // PDFSETTINGS_POS_POS_ARRAY_H
