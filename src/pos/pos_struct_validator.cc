/*
 * Builds a validator from a schema and registers check procedures on it by type name, through the
 * table that construction fetched.
 */
#include "pos/pos_struct_validator.h"

#include "binding/string_atom.h"

namespace KOB_T_NMT {
namespace {

POSValidator MakeValidator(const CPOSObject& schema,
                           const POSStructValidatorTable*& table) {
  table = POSStructValidatorInterface();
  return table != nullptr ? table->NewPOSStructValidator()(schema.Handle())
                          : nullptr;
}

}  // namespace

CPOSStructValidator::CPOSStructValidator(const CPOSObject& schema)
    : CPOSValidator(MakeValidator(schema, table_)) {}

void CPOSStructValidator::RegisterCheckProc(const char* typeName,
                                            POSValidatorCheckProc check) {
  // table_ is shared by the class, so a later construction that finds no interface clears it for
  // existing validators too.
  if (table_ == nullptr) ThrowFrameError(kInvalidContainer);
  // The atom must outlive the registration call, which gets only its handle.
  CKOBStringAtom atom(typeName);
  table_->RegisterCallbackProc()(GetHandle(), atom.Handle(), check, 0);
}

}  // namespace KOB_T_NMT
