// CPOSBinData: a CPOSObject known to hold host bindata: bytes with a type
// name ("JoboptionsString", "JoboptionsUnicodeString", "KalderData" bytes).
//
// Ownership and copies as CPOSObject; class-wide table pointer as CPOSNumber.
// Failure: bindata the host will not make, or a missing interface, raises
// the CKOBError "invalid container"; a failed downcast without mayFail raises
// the POSException "downcast from CPOSObject to CPOSBinData failed", with
// mayFail it gives an empty wrapper and keeps no reference.
// Threads: unsynchronised, like every wrapper.
#ifndef PDFSETTINGS_POS_POS_BIN_DATA_H
#define PDFSETTINGS_POS_POS_BIN_DATA_H

#include <cstddef>

#include "pos/pos_object.h"

namespace KOB_T_NMT {

class CPOSBinData : public CPOSObject {
 public:
  // Empty.
  CPOSBinData() noexcept = default;
  // New bindata holding a copy of size bytes (NewPOSBinData).
  CPOSBinData(const char* typeName, const void* bytes, std::size_t size);
  // Downcast.
  CPOSBinData(const CPOSObject& source, bool mayFail);

  // Both valid while the object lives.
  const char* GetTypeName() const;
  const void* GetBinData() const;
  std::size_t GetSize() const;

 private:
  static const POSBinDataTable& Table();
  inline static const POSBinDataTable* table_ = nullptr;
};

}  // namespace KOB_T_NMT

#endif  // PDFSETTINGS_POS_POS_BIN_DATA_H
