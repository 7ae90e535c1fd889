// CPOSStructValidator: a host struct validator made over a schema object (a
// dictionary from type name to type description), with the component's check
// procedures registered on it.
//
// A check procedure registered for a schema type is called by the host for
// each value of that type with the value (lent for the call), an argument
// that is not used and a shared buffer for a message; it answers non-zero for
// a valid value, and otherwise may write a zero-terminated message into the
// buffer when the message and its terminator fit. It must let no exception
// escape. Registered procedures stay with the host's validator and go with
// it.
//
// The class keeps a class-wide pointer to the POSStructValidatorInterface
// table, set from its accessor whenever a validator is made (bound again
// after the broker's unregister count moved). ValidateSchema is bound with
// the interface and not called.
//
// Ownership: as CPOSValidator; the schema object stays the caller's (the host
// keeps what it needs of it).
// Failure: no struct validator interface, or a validator the host will not
// make, raises the CKOBError "invalid container" and keeps no reference; a
// type-name atom that cannot be made raises std::bad_alloc ("bad
// allocation"). The result of RegisterCallbackProc is not looked at.
// Threads: unsynchronised; one validation at a time.
#ifndef PDFSETTINGS_POS_POS_STRUCT_VALIDATOR_H
#define PDFSETTINGS_POS_POS_STRUCT_VALIDATOR_H

#include "binding/interface_tables.h"
#include "pdfsettings/kob_abi.h"
#include "pos/pos_object.h"
#include "pos/pos_validator.h"

namespace KOB_T_NMT {

class CPOSStructValidator : public CPOSValidator {
 public:
  // NewPOSStructValidator over schema.
  explicit CPOSStructValidator(const CPOSObject& schema);

  // Lets check decide the validity of every value of the schema type
  // typeName.
  void RegisterCheckProc(const char* typeName, POSValidatorCheckProc check);

 private:
  inline static const POSStructValidatorTable* table_ = nullptr;
};

}  // namespace KOB_T_NMT

#endif  // PDFSETTINGS_POS_POS_STRUCT_VALIDATOR_H
