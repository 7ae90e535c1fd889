// CPOSUnicodeString: a CPOSObject known to hold a host POS Unicode string.
//
// Made from UTF-16 bytes ended by a zero unit (big-endian with the mark
// FE FF first, as the component's Unicode strings hand them over). Get gives
// the units as big-endian bytes, ended by a zero unit.
//
// Ownership and copies as CPOSObject; class-wide table pointer as CPOSNumber.
// Failure: a string the host will not make, or a missing interface, raises
// the CKOBError "invalid container"; a failed downcast without mayFail raises
// the POSException "downcast from CPOSObject to CPOSUnicodeString failed",
// with mayFail it gives an empty wrapper and keeps no reference.
// Threads: unsynchronised, like every wrapper.
#ifndef PDFSETTINGS_POS_POS_UNICODE_STRING_H
#define PDFSETTINGS_POS_POS_UNICODE_STRING_H

#include <cstdint>

#include "pos/pos_object.h"

namespace KOB_T_NMT {

class CPOSUnicodeString : public CPOSObject {
 public:
  // Empty.
  CPOSUnicodeString() noexcept = default;
  // A new Unicode string (NewPOSUnicodeString).
  explicit CPOSUnicodeString(const uint8_t* utf16);
  // Downcast.
  CPOSUnicodeString(const CPOSObject& source, bool mayFail);

  // Big-endian UTF-16 bytes ended by a zero unit, valid while the object
  // lives.
  const uint8_t* Get() const;

 private:
  static const POSUnicodeStringTable& Table();
  inline static const POSUnicodeStringTable* table_ = nullptr;
};

}  // namespace KOB_T_NMT

#endif  // PDFSETTINGS_POS_POS_UNICODE_STRING_H
