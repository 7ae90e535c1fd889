/*
 * Makes, recognises and reads host numbers through a class-wide table, which both constructors
 * with arguments set anew before Get can use it.
 */
#include "pos/pos_number.h"

#include "binding/errors.h"

namespace KOB_T_NMT {
namespace {

POSObject MakeNumber(double value, const POSNumberTable*& table) {
  table = POSNumberInterface();
  return table != nullptr ? table->NewPOSNumber()(value) : nullptr;
}

}  // namespace

// MakeNumber sets table_ by reference before the base takes the handle; a null result makes the
// base throw.
CPOSNumber::CPOSNumber(double value) : CPOSObject(MakeNumber(value, table_)) {}

CPOSNumber::CPOSNumber(const CPOSObject& source, bool mayFail)
    : CPOSObject(source) {
  table_ = POSNumberInterface();
  if (table_ != nullptr && table_->IsPOSNumber()(Handle()) != 0) return;
  if (!mayFail) {
    ThrowPOSException("downcast from CPOSObject to CPOSNumber failed");
  }
  MakeEmpty();
}

const POSNumberTable& CPOSNumber::Table() {
  if (table_ == nullptr) ThrowFrameError(kInvalidContainer);
  return *table_;
}

double CPOSNumber::Get() const { return Table().Get()(Handle()); }

}  // namespace KOB_T_NMT
