/*
 * Creates or downcasts Unicode string wrappers; the constructors with arguments refresh the
 * class-wide table that Get later reads through.
 */
#include "pos/pos_unicode_string.h"

#include "binding/errors.h"

namespace KOB_T_NMT {
namespace {

POSObject MakeUnicodeString(const uint8_t* utf16,
                            const POSUnicodeStringTable*& table) {
  table = POSUnicodeStringInterface();
  return table != nullptr ? table->NewPOSUnicodeString()(utf16) : nullptr;
}

}  // namespace

CPOSUnicodeString::CPOSUnicodeString(const uint8_t* utf16)
    : CPOSObject(MakeUnicodeString(utf16, table_)) {}

CPOSUnicodeString::CPOSUnicodeString(const CPOSObject& source, bool mayFail)
    : CPOSObject(source) {
  table_ = POSUnicodeStringInterface();
  // The null test comes first, so a missing interface counts as a failed downcast.
  if (table_ != nullptr && table_->IsPOSUnicodeString()(Handle()) != 0) {
    return;
  }
  if (!mayFail) {
    // The base is already constructed here, so the throw runs its destructor and the reference to
    // source is not kept.
    ThrowPOSException("downcast from CPOSObject to CPOSUnicodeString failed");
  }
  MakeEmpty();
}

const POSUnicodeStringTable& CPOSUnicodeString::Table() {
  if (table_ == nullptr) ThrowFrameError(kInvalidContainer);
  return *table_;
}

// Unlike CPOSString::Get, this passes on a null answer unchanged.
const uint8_t* CPOSUnicodeString::Get() const {
  return Table().Get()(Handle());
}

}  // namespace KOB_T_NMT
