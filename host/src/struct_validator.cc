#include "struct_validator.h"

#include <memory>
#include <new>
#include <optional>
#include <string>

#include "accounting.h"
#include "pos_dict.h"
#include "struct_validator_checks.h"
#include "struct_validator_failures.h"
#include "struct_validator_schema.h"

namespace pdfhost::internal {

namespace {

// The instance of a validator container. It outlives its container while a
// Validate call is still walking with it.
struct StructValidator {
  explicit StructValidator(const PosDict& schema) : schema(schema) {}

  Schema schema;
  int validating = 0;  // Validate calls running
  bool released = false;
};

void DestroyValidator(void* instance) {
  auto* validator = static_cast<StructValidator*>(instance);
  if (validator->validating > 0) {
    validator->released = true;
  } else {
    delete validator;
  }
}

StructValidator* AsValidator(POSValidator validator) {
  return static_cast<StructValidator*>(
      InstanceOf(validator, StructValidatorType()));
}

// Marks one Validate call; the last one out deletes a validator released
// meanwhile.
class Validating {
 public:
  explicit Validating(StructValidator* validator) : validator_(validator) {
    ++validator_->validating;
  }
  Validating(const Validating&) = delete;
  Validating& operator=(const Validating&) = delete;
  ~Validating() {
    if (--validator_->validating == 0 && validator_->released) {
      delete validator_;
    }
  }

 private:
  StructValidator* validator_;
};

// Checks `object` as the type the atom names.
void CheckAs(const Schema& schema, ValueChecker& checker, POSObject object,
             KOBStringAtom typeName, FailureSink& failures) {
  const char* name = AtomText(typeName);
  if (name == nullptr) {
    failures.Add({}, "no type name was given");
    return;
  }
  std::optional<TypeId> type = schema.Find(name);
  if (!type) {
    failures.Add({}, "type " + std::string(name) + " is not defined");
    return;
  }
  checker.Check(object, *type);
}

}  // namespace

const ContainerType* StructValidatorType() {
#define PDFHOST_ROW(name, type) \
  PDFHOST_METHOD(pos_validator_methods, name, type),
  static const ContainerType* type =
      DefineType("POSStructValidator", "POSValidator/POSStructValidator",
                 {POS_VALIDATOR_METHODS(PDFHOST_ROW)});
#undef PDFHOST_ROW
  return type;
}

namespace pos_struct_validator {

POSValidator NewPOSStructValidator(POSObject schema) {
  CountCall();
  const PosDict* dict = AsPosDict(schema);
  if (dict == nullptr) return nullptr;
  if (ShouldFail(Resource::PosObject)) return nullptr;
  try {
    auto validator = std::make_unique<StructValidator>(*dict);
    KOBContainer container = NewContainer(
        StructValidatorType(), validator.get(), &DestroyValidator, 0);
    if (container != nullptr) validator.release();
    return container;
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

int32_t RegisterCallbackProc(POSValidator validator, KOBStringAtom typeName,
                             POSValidatorCheckProc check, int32_t) {
  CountCall();
  StructValidator* instance = AsValidator(validator);
  const char* name = AtomText(typeName);
  if (instance == nullptr || name == nullptr || check == nullptr) return 0;
  if (instance->validating > 0) {
    RecordMisuse("RegisterCallbackProc on a validator that is validating");
    return 0;
  }
  try {
    instance->schema.SetCheck(name, check);
    return 1;
  } catch (const std::bad_alloc&) {
    return 0;
  }
}

int32_t ValidateSchema(POSValidator validator) {
  CountCall();
  StructValidator* instance = AsValidator(validator);
  return instance != nullptr && instance->schema.Sound();
}

}  // namespace pos_struct_validator

namespace pos_validator_methods {

int32_t Validate(POSValidator validator, POSObject object,
                 KOBStringAtom typeName, POSValidatorErrorProc onError) {
  CountCall();
  StructValidator* instance = AsValidator(validator);
  if (instance == nullptr) return 0;
  Validating validating(instance);
  ErrorProcSink failures(onError);
  ValueChecker checker(instance->schema, failures);
  bool ranOut = false;
  try {
    CheckAs(instance->schema, checker, object, typeName, failures);
  } catch (const std::bad_alloc&) {
    // Only the host's own shortage is answered here; what a procedure of
    // the caller threw goes on to the caller.
    if (failures.LeftByException() || checker.LeftByException()) throw;
    ranOut = true;
    // One word, no blank: no key's failure, so that the caller can tell
    // the shortage from the settings' own failures. Nothing is allocated.
    failures.AddWhole(kOutOfMemoryFailure);
  }
  return failures.Count() == 0 && !ranOut;
}

}  // namespace pos_validator_methods
}  // namespace pdfhost::internal
