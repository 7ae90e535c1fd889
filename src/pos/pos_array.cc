/*
 * Array operations go through a class-wide table that New and the downcast refresh, so one of
 * these must have run before Count, GetAt, Append or Remove.
 */
#include "pos/pos_array.h"

#include "binding/errors.h"

namespace KOB_T_NMT {

CPOSArray CPOSArray::New() {
  table_ = POSArrayInterface();
  // A missing table and a refused array both arrive as null, on which the base constructor throws.
  return CPOSArray(table_ != nullptr ? table_->NewPOSArray()() : nullptr);
}

CPOSArray::CPOSArray(const CPOSObject& source, bool mayFail)
    : CPOSObject(source) {
  table_ = POSArrayInterface();
  if (table_ != nullptr && table_->IsPOSArray()(Handle()) != 0) return;
  if (!mayFail) {
    // The base is already built, so throwing runs its destructor, which gives back the copied
    // reference.
    ThrowPOSException("downcast from CPOSObject to CPOSArray failed");
  }
  MakeEmpty();
}

const POSArrayTable& CPOSArray::Table() {
  if (table_ == nullptr) ThrowFrameError(kInvalidContainer);
  return *table_;
}

int32_t CPOSArray::Count() const { return Table().Count()(Handle()); }

CPOSObject CPOSArray::GetAt(int32_t index, bool mayFail) const {
  POSObject element = Table().GetAt()(Handle(), index);
  if (element != nullptr) return CPOSObject(element);
  if (!mayFail) ThrowPOSException("CPOSArray::GetAt subscript failed");
  return CPOSObject();
}

void CPOSArray::Append(const CPOSObject& element) {
  Table().Append()(Handle(), element.Handle());
}

void CPOSArray::Remove(int32_t index) { Table().Remove()(Handle(), index); }

}  // namespace KOB_T_NMT
