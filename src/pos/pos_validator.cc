/*
 * Runs the validator's Validate method on an object, with the type name passed as an atom.
 */
#include "pos/pos_validator.h"

#include "binding/string_atom.h"

namespace KOB_T_NMT {

void CPOSValidator::Validate(const CPOSObject& object, const char* typeName,
                             ::POSValidatorErrorProc onError) const {
  // A local, so the atom is destroyed even when onError throws through this call.
  CKOBStringAtom atom(typeName);
  GetMethods().Validate()(GetHandle(), object.Handle(), atom.Handle(), onError);
}

}  // namespace KOB_T_NMT
