// CPOSValidator: a holder of one host validator and its Validate method, from
// the POS validator method cache.
//
// Validate checks an object against a named type of the validator's schema
// and calls the error procedure once per failure, with one text: a key and a
// message separated by the first blank. The error procedure gets no context
// argument, so a caller that collects failures reaches its collector through
// state of its own (the current collector of the settings validation). An
// exception thrown by the error procedure passes through the host's Validate
// and out of this call; the host's result is not looked at.
//
// Ownership: as TKOBContainerBase, one reference to the validator.
// Failure: a validator the host will not make, or whose type lacks
// Validate, raises the CKOBError "invalid container"; a type-name atom that
// cannot be made raises std::bad_alloc ("bad allocation").
// Threads: unsynchronised; one validation at a time.
#ifndef PDFSETTINGS_POS_POS_VALIDATOR_H
#define PDFSETTINGS_POS_POS_VALIDATOR_H

#include "binding/method_tables.h"
#include "pdfsettings/kob_abi.h"
#include "pos/kob_container_base.h"
#include "pos/pos_object.h"

namespace KOB_T_NMT {

class CPOSValidator
    : public TKOBContainerBase<POSValidator, POSValidatorMethods> {
 public:
  virtual ~CPOSValidator() = default;

  // Checks object against the schema type typeName, reporting each failure
  // to onError.
  void Validate(const CPOSObject& object, const char* typeName,
                ::POSValidatorErrorProc onError) const;

 protected:
  // Takes a validator handle that a host procedure returned.
  explicit CPOSValidator(POSValidator made)
      : TKOBContainerBase(made, &GetPOSValidatorMethods) {}
};

}  // namespace KOB_T_NMT

#endif  // PDFSETTINGS_POS_POS_VALIDATOR_H
