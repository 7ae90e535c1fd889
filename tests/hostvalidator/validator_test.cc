/*
 * Reaches the host's struct validator through its procedure tables and turns a validation into a
 * list of failure texts. The FailuresOf overloads go from schema and value texts down to handles,
 * building these with NewValidator and Parse, and end in Validate, which looks up the method and
 * passes it the error procedure. Failure texts travel through one list shared by the whole
 * process, so it is emptied before a collected validation and after each test.
 */
#include "hostvalidator/validator_test.h"

#include <gtest/gtest.h>

namespace hostvalidator {

Held::Held(const Procs& procs, KOBContainer container) : procs_(&procs) {
  // A null container gives an empty holder, so Parse and NewValidator can still return after
  // recording a failure.
  if (container == nullptr) return;
  handle_ = procs.container.AddRef(container);
  EXPECT_NE(handle_, nullptr) << "AddRef refused a handle";
}

// The old handle must be released before procs_ is overwritten, because Reset works through
// procs_. The source is left null, so its destructor releases nothing.
Held& Held::operator=(Held&& other) noexcept {
  if (this != &other) {
    Reset();
    procs_ = other.procs_;
    handle_ = std::exchange(other.handle_, nullptr);
  }
  return *this;
}

void Held::Reset() {
  if (handle_ != nullptr) procs_->container.Release(handle_);
  handle_ = nullptr;
}

std::vector<std::string>& Collected() {
  static std::vector<std::string> failures;
  return failures;
}

void CollectFailure(const char* failure) { Collected().emplace_back(failure); }

}  // namespace hostvalidator

using hostvalidator::Held;

void ValidatorTest::TearDown() {
  hostvalidator::Collected().clear();
  HostTest::TearDown();
}

Held ValidatorTest::Parse(const std::string& text) {
  const char* message = nullptr;
  POSObject object = procs.statics.CreateFromText(text.c_str(), &message);
  EXPECT_NE(object, nullptr) << text << ": " << (message ? message : "");
  return Held(procs, object);
}

Held ValidatorTest::NewValidator(const std::string& schemaText) {
  Held schema = Parse(schemaText);
  POSValidator validator = procs.validator.NewPOSStructValidator(schema);
  EXPECT_NE(validator, nullptr) << "no validator for " << schemaText;
  return Held(procs, validator);
}

POSValidatorValidateProc ValidatorTest::ValidateMethod(POSValidator validator) {
  KOBStringAtom name = procs.atoms.NewStringAtom("Validate");
  KOBStringAtom type = procs.atoms.NewStringAtom("POSValidatorValidateProc");
  KOBProc proc = nullptr;
  KOBError error = procs.container.GetMethod(&proc, validator, name, type, 0);
  EXPECT_EQ(error, nullptr);
  procs.atoms.DeleteStringAtom(type);
  procs.atoms.DeleteStringAtom(name);
  return reinterpret_cast<POSValidatorValidateProc>(proc);
}

int32_t ValidatorTest::Register(POSValidator validator,
                                const std::string& typeName,
                                POSValidatorCheckProc check) {
  KOBStringAtom atom = procs.atoms.NewStringAtom(typeName.c_str());
  int32_t result =
      procs.validator.RegisterCallbackProc(validator, atom, check, 0);
  procs.atoms.DeleteStringAtom(atom);
  return result;
}

int32_t ValidatorTest::Validate(POSValidator validator, POSObject value,
                                const std::string& typeName,
                                POSValidatorErrorProc onError) {
  POSValidatorValidateProc validate = ValidateMethod(validator);
  // The -1 equals neither answer that FailuresOf accepts, so a missing method fails there too.
  if (validate == nullptr) {
    ADD_FAILURE() << "no Validate method";
    return -1;
  }
  KOBStringAtom atom = procs.atoms.NewStringAtom(typeName.c_str());
  // Deletes the atom when the scope ends, after validate has given its answer, and also if
  // validate throws.
  struct AtomGone {
    const hostvalidator::Procs& procs;
    KOBStringAtom atom;
    ~AtomGone() { procs.atoms.DeleteStringAtom(atom); }
  } gone{procs, atom};
  return validate(validator, value, atom, onError);
}

std::vector<std::string> ValidatorTest::FailuresOf(
    POSValidator validator, POSObject value, const std::string& typeName) {
  // Texts left by an earlier direct call of Validate would otherwise count as failures of this
  // value.
  hostvalidator::Collected().clear();
  int32_t valid = Validate(validator, value, typeName);
  std::vector<std::string> failures =
      std::exchange(hostvalidator::Collected(), {});
  // The answer must agree with the list: no texts go with 1, while one text or several go with 0.
  EXPECT_EQ(valid, failures.empty() ? 1 : 0);
  return failures;
}

std::vector<std::string> ValidatorTest::FailuresOf(
    POSValidator validator, const std::string& valueText,
    const std::string& typeName) {
  Held value = Parse(valueText);
  return FailuresOf(validator, value.get(), typeName);
}

std::vector<std::string> ValidatorTest::FailuresOf(
    const std::string& schemaText, const std::string& valueText,
    const std::string& typeName) {
  Held validator = NewValidator(schemaText);
  return FailuresOf(validator.get(), valueText, typeName);
}
