// CPOSNumber: a CPOSObject known to hold a host POS number (a double).
//
// Ownership and copies as CPOSObject. The class keeps a class-wide pointer
// to the POSNumberInterface table, set from its accessor whenever a number
// is made or downcast to (bound again after the unregister count moved);
// Get calls through the pointer as it was last set.
//
// Failure: a number the host will not make, or a missing interface, raises
// the CKOBError "invalid container"; a failed downcast without mayFail raises
// the POSException "downcast from CPOSObject to CPOSNumber failed", with
// mayFail it gives an empty wrapper and keeps no reference.
// Threads: unsynchronised, like every wrapper.
#ifndef PDFSETTINGS_POS_POS_NUMBER_H
#define PDFSETTINGS_POS_POS_NUMBER_H

#include "pos/pos_object.h"

namespace KOB_T_NMT {

class CPOSNumber : public CPOSObject {
 public:
  // Empty.
  CPOSNumber() noexcept = default;
  // A new number (NewPOSNumber).
  explicit CPOSNumber(double value);
  // Downcast.
  CPOSNumber(const CPOSObject& source, bool mayFail);

  double Get() const;

 private:
  static const POSNumberTable& Table();
  inline static const POSNumberTable* table_ = nullptr;
};

}  // namespace KOB_T_NMT

#endif  // PDFSETTINGS_POS_POS_NUMBER_H
