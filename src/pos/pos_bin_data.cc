/*
 * Makes host bindata or recognises it in an existing object, then reads its name, bytes and size
 * through the class-wide table that both constructors refresh.
 */
#include "pos/pos_bin_data.h"

#include "binding/errors.h"

namespace KOB_T_NMT {
namespace {

// The table parameter refers to the class-wide pointer, which is therefore set while the base's
// argument is computed, before the wrapper exists.
POSObject MakeBinData(const char* typeName, const void* bytes, std::size_t size,
                      const POSBinDataTable*& table) {
  table = POSBinDataInterface();
  return table != nullptr ? table->NewPOSBinData()(typeName, bytes, size)
                          : nullptr;
}

}  // namespace

CPOSBinData::CPOSBinData(const char* typeName, const void* bytes,
                         std::size_t size)
    : CPOSObject(MakeBinData(typeName, bytes, size, table_)) {}

CPOSBinData::CPOSBinData(const CPOSObject& source, bool mayFail)
    : CPOSObject(source) {
  table_ = POSBinDataInterface();
  if (table_ != nullptr && table_->IsPOSBinData()(Handle()) != 0) return;
  if (!mayFail) {
    ThrowPOSException("downcast from CPOSObject to CPOSBinData failed");
  }
  // The base copy took a reference before the kind was tested, so a failed downcast has to return
  // it.
  MakeEmpty();
}

const POSBinDataTable& CPOSBinData::Table() {
  if (table_ == nullptr) ThrowFrameError(kInvalidContainer);
  return *table_;
}

const char* CPOSBinData::GetTypeName() const {
  const char* name = Table().GetTypeName()(Handle());
  // Callers get a non-null pointer even when the host gives no name.
  return name != nullptr ? name : "";
}

const void* CPOSBinData::GetBinData() const {
  return Table().GetBinData()(Handle());
}

std::size_t CPOSBinData::GetSize() const { return Table().GetSize()(Handle()); }

}  // namespace KOB_T_NMT
