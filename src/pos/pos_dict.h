// CPOSDict: a CPOSObject known to hold a host POS dictionary, keyed by
// 8-bit texts.
//
// Ownership and copies as CPOSObject; class-wide table pointer as CPOSNumber.
// The dictionary keeps its own reference to every value put; a value read
// with Get comes in a wrapper with a reference of its own. Each call with a
// key makes a string atom of it for the call and deletes it afterwards.
//
// Failure: a dictionary the host will not make, or a missing interface,
// raises the CKOBError "invalid container"; a key atom that cannot be made
// raises std::bad_alloc ("bad allocation"); a failed downcast without
// mayFail raises the POSException "downcast from CPOSObject to CPOSDict
// failed", with mayFail it gives an empty wrapper and keeps no reference; a
// missing key without mayFail raises the POSException "CPOSDict::Get
// failed".
// Threads: unsynchronised, like every wrapper.
#ifndef PDFSETTINGS_POS_POS_DICT_H
#define PDFSETTINGS_POS_POS_DICT_H

#include <cstdint>

#include "pos/pos_array.h"
#include "pos/pos_object.h"

namespace KOB_T_NMT {

class CPOSDict : public CPOSObject {
 public:
  // Empty wrapper (no host object).
  CPOSDict() noexcept = default;
  // A new, empty host dictionary (NewPOSDict).
  static CPOSDict New();
  // Downcast.
  CPOSDict(const CPOSObject& source, bool mayFail);
  // Takes a dictionary handle that the host passed in, as a dictionary,
  // without any kind test: a new reference and the object's methods. The
  // result is empty only when the dictionary interface is missing.
  static CPOSDict TakeUnchecked(POSObject handle);

  // The value under key; a missing key gives an empty wrapper when mayFail
  // is set.
  CPOSObject Get(const char* key, bool mayFail) const;
  // Get, then the downcast, both with mayFail.
  CPOSArray GetArray(const char* key, bool mayFail) const;
  CPOSDict GetDict(const char* key, bool mayFail) const;
  bool Has(const char* key) const;
  void Put(const char* key, const CPOSObject& value);
  void Remove(const char* key);
  // The number of entries, counted by walking an iterator.
  int32_t Count() const;

 private:
  // Takes a handle that a make procedure returned.
  explicit CPOSDict(POSObject made) : CPOSObject(made) {}

  static const POSDictTable& Table();
  inline static const POSDictTable* table_ = nullptr;
};

}  // namespace KOB_T_NMT

#endif  // PDFSETTINGS_POS_POS_DICT_H
