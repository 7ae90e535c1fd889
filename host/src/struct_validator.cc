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
#include "text_objects.h"

namespace pdfhost::internal {

namespace {

// The instance of a validator container. It outlives its container while a
// Validate call is still walking with it.
// Its compiled schema is its own, or, for a schema equal to one the host
// keeps (text_objects.h), shared with other validators of the same checks:
// then the checks registered are noted, and the compiled form with them
// found when it is first needed.
struct StructValidator {
  explicit StructValidator(const PosDict& dict)
      : own(std::make_shared<Schema>(dict)), schema(own.get()) {}
  explicit StructValidator(std::shared_ptr<KeptText> kept)
      : kept(std::move(kept)) {}

  // The compiled schema, or null when it cannot be made.
  const Schema* Compiled() {
    if (schema == nullptr && kept != nullptr) {
      shared = CompiledWith(*kept, checks);
      schema = shared.get();
    }
    return schema;
  }

  std::shared_ptr<Schema> own;  // null while shared
  std::shared_ptr<KeptText> kept;
  CheckRows checks;  // registered on a shared one
  std::shared_ptr<const Schema> shared;
  const Schema* schema = nullptr;  // own, shared, or not yet found
  int validating = 0;              // Validate calls running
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
    std::shared_ptr<KeptText> kept = KeptEqualTo(schema);
    auto validator = kept != nullptr
                         ? std::make_unique<StructValidator>(std::move(kept))
                         : std::make_unique<StructValidator>(*dict);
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
    if (instance->own != nullptr) {
      instance->own->SetCheck(name, check);
    } else {
      instance->checks.emplace_back(name, check);
      instance->shared.reset();
      instance->schema = nullptr;
    }
    return 1;
  } catch (const std::bad_alloc&) {
    return 0;
  }
}

int32_t ValidateSchema(POSValidator validator) {
  CountCall();
  StructValidator* instance = AsValidator(validator);
  if (instance == nullptr) return 0;
  const Schema* schema = instance->Compiled();
  return schema != nullptr && schema->Sound();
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
  const Schema* schema = instance->Compiled();
  if (schema == nullptr) {
    failures.AddWhole(kOutOfMemoryFailure);
    return 0;
  }
  ValueChecker checker(*schema, failures);
  bool ranOut = false;
  try {
    CheckAs(*schema, checker, object, typeName, failures);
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
