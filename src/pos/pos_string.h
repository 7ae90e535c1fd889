// CPOSString: a CPOSObject holding a host POS string (8-bit text).
//
// There is no checked downcast to CPOSString: callers ask IsPOSString and
// branch, then convert with the unchecked constructor. IsPOSString, like the
// constructors, goes through the POSStringInterface accessor and sets the
// class-wide table pointer, so the first string test in a process does not
// call through an unset table.
//
// Ownership and copies as CPOSObject.
// Failure: a string the host will not make, or a missing interface, raises
// the CKOBError "invalid container"; Get on a wrapper of another kind gives
// "" (the host answers nothing for it).
// Threads: unsynchronised, like every wrapper.
#ifndef PDFSETTINGS_POS_POS_STRING_H
#define PDFSETTINGS_POS_POS_STRING_H

#include "pos/pos_object.h"

namespace KOB_T_NMT {

class CPOSString : public CPOSObject {
 public:
  // Empty.
  CPOSString() noexcept = default;
  // A new string holding a copy of text (NewPOSString).
  explicit CPOSString(const char* text);
  // A new reference to source, taken as a string without any test; ask
  // IsPOSString first.
  explicit CPOSString(const CPOSObject& source);

  // True when object holds a POS string; false for an empty wrapper or when
  // the string interface is missing.
  static bool IsPOSString(const CPOSObject& object);

  // The text, valid while the object lives.
  const char* Get() const;
  // The text of a string held by any wrapper, read without a copy of the
  // wrapper; valid while the object lives. Ask IsPOSString first.
  static const char* TextOf(const CPOSObject& string);

 private:
  static const POSStringTable& Table();
  inline static const POSStringTable* table_ = nullptr;
};

}  // namespace KOB_T_NMT

#endif  // PDFSETTINGS_POS_POS_STRING_H
