/*
 * Wraps host strings through a function table that IsPOSString and the constructors with an
 * argument fetch anew, while Get and TextOf use the pointer those calls left behind.
 */
#include "pos/pos_string.h"

#include "binding/errors.h"

namespace KOB_T_NMT {
namespace {

POSObject MakeString(const char* text, const POSStringTable*& table) {
  table = POSStringInterface();
  return table != nullptr ? table->NewPOSString()(text) : nullptr;
}

}  // namespace

CPOSString::CPOSString(const char* text)
    : CPOSObject(MakeString(text, table_)) {}

// The base takes its reference first; when the interface is missing, the wrapper ends empty
// instead of throwing.
CPOSString::CPOSString(const CPOSObject& source) : CPOSObject(source) {
  table_ = POSStringInterface();
  if (table_ == nullptr) MakeEmpty();
}

bool CPOSString::IsPOSString(const CPOSObject& object) {
  table_ = POSStringInterface();
  return table_ != nullptr && table_->IsPOSString()(object.Handle()) != 0;
}

const POSStringTable& CPOSString::Table() {
  if (table_ == nullptr) ThrowFrameError(kInvalidContainer);
  return *table_;
}

const char* CPOSString::Get() const { return TextOf(*this); }

// Turns a null answer into "", so the result can go straight to C string functions.
const char* CPOSString::TextOf(const CPOSObject& string) {
  const char* text = Table().Get()(string.Handle());
  return text != nullptr ? text : "";
}

}  // namespace KOB_T_NMT
