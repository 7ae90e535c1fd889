// The validator as a host object: found through the lookup function and
// GetMethod, accounted like every container, independent of its schema
// once made, sound after exceptions from the caller's procedures, and
// ValidateSchema.
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "hostvalidator/validator_test.h"

namespace {

using hostvalidator::Held;
using Failures = std::vector<std::string>;

// Each test makes a validator from a schema in text form, drives it through the procedure tables
// in procs and compares failure texts, reference counts and the host's leak and misuse reports.
// Held keeps a reference for its scope; tests about counts use raw handles and balance them by
// hand. Procedures are passed as plain function pointers and cannot capture, so they share state
// with their test through function-local statics set before the call. In this schema x and y may
// be absent, but if present must be a or b.
const char* const kSchema =
    "<Word <category string oneof [a b]>"
    " Dict <category dict optional <x Word y Word>>>";

class LifetimeTest : public ValidatorTest {
 protected:
  // Reads the count in place without changing it, so even a count of 0 can be observed; -1 means
  // the handle has no count at all.
  int32_t RefCount(KOBContainer container) {
    int32_t* count = procs.container.DebugGetRefCountAddr(container);
    return count != nullptr ? *count : -1;
  }
};

TEST_F(LifetimeTest, TheInterfaceAndTheMethodAreFoundAsAComponentFindsThem) {
  EXPECT_TRUE(procs.validator.Complete());
  Held validator = NewValidator(kSchema);
  EXPECT_NE(ValidateMethod(validator), nullptr);
  KOBStringAtom type = procs.atoms.NewStringAtom("POSStructValidator");
  EXPECT_NE(procs.container.GetInstance(validator, type), nullptr);
  procs.atoms.DeleteStringAtom(type);
  // A POS value's type has no Validate.
  Held dict = Parse("<>");
  EXPECT_EQ(ValidateMethod(dict), nullptr);
}

TEST_F(LifetimeTest, AValidatorComesWithoutAReferenceAndIsALeakUntilReleased) {
  Held schema = Parse(kSchema);
  // A raw handle, because a Held would keep a reference and hide the count of 0.
  POSValidator validator = procs.validator.NewPOSStructValidator(schema);
  ASSERT_NE(validator, nullptr);
  EXPECT_EQ(RefCount(validator), 0);
  schema.Reset();
  EXPECT_NE(pdfhost::LeakReport().find("POSStructValidator"), std::string::npos)
      << pdfhost::LeakReport();
  // A count that starts at 0 destroys nothing by itself; going up to 1 and falling back to 0 does.
  procs.container.AddRef(validator);
  procs.container.Release(validator);
  EXPECT_EQ(pdfhost::LeakReport(), "");
  // A second Release is misuse.
  procs.container.Release(validator);
  EXPECT_EQ(pdfhost::Misuses().size(), 1u);
  // This misuse was provoked on purpose, so it is cleared before the fixture looks for misuses.
  pdfhost::ClearMisuses();
}

TEST_F(LifetimeTest, OnlyADictionaryMakesAValidator) {
  Held number = Parse("5");
  EXPECT_EQ(procs.validator.NewPOSStructValidator(number), nullptr);
  EXPECT_EQ(procs.validator.NewPOSStructValidator(nullptr), nullptr);
  Held schema = Parse(kSchema);
  // Armed only after Parse, which makes POS objects too and would use up the failure; 1 means the
  // very next one fails.
  pdfhost::FailNth(pdfhost::Resource::PosObject, 1);
  EXPECT_EQ(procs.validator.NewPOSStructValidator(schema), nullptr);
  EXPECT_EQ(pdfhost::Live().containersByType.count("POSStructValidator"), 0u);
}

TEST_F(LifetimeTest, TheSchemaIsReadWhenTheValidatorIsMade) {
  Held schema = Parse(kSchema);
  Held validator(procs, procs.validator.NewPOSStructValidator(schema));
  KOBStringAtom word = procs.atoms.NewStringAtom("Word");
  // If names were looked up in the schema during validation, Word would now be undefined. The
  // failure below still lists a and b, so the validator works from what it read when made.
  procs.dict.Remove(schema, word);
  procs.atoms.DeleteStringAtom(word);
  schema.Reset();
  EXPECT_EQ(FailuresOf(validator, "<x c>", "Dict"),
            Failures{"x is c, not one of a, b"});
}

TEST_F(LifetimeTest, AValueLentWithoutAReferenceIsLeftWithout) {
  Held validator = NewValidator(kSchema);
  POSObject value = procs.statics.CreateFromText("<x c y <>>", nullptr);
  ASSERT_EQ(RefCount(value), 0);
  EXPECT_EQ(
      FailuresOf(validator, value, "Dict"),
      (Failures{"x is c, not one of a, b", "y is a dictionary, not a string"}));
  // The count must return to 0 without the value being destroyed, which a plain AddRef and Release
  // pair around the walk would do.
  EXPECT_EQ(RefCount(value), 0);
  procs.container.DeleteUnownedContainer(value);
}

void Throw(const char*) { throw std::runtime_error("stop"); }
// The harder of the two to pass through: the host's own allocations throw the same type when
// memory runs out, so the type alone does not tell whose exception it is.
void ThrowBadAlloc(const char*) { throw std::bad_alloc(); }

TEST_F(LifetimeTest, AnExceptionOfTheErrorProcedurePassesThrough) {
  Held validator = NewValidator(kSchema);
  Held value = Parse("<x c y d>");
  EXPECT_THROW(Validate(validator, value, "Dict", &Throw), std::runtime_error);
  // Not taken for the host's own shortage.
  EXPECT_THROW(Validate(validator, value, "Dict", &ThrowBadAlloc),
               std::bad_alloc);
  // The one reference is that of the Held; a walk that took its own and lost it while unwinding
  // would leave 2.
  EXPECT_EQ(RefCount(value), 1);
  // The validator is as it was.
  EXPECT_EQ(FailuresOf(validator, value, "Dict"),
            (Failures{"x is c, not one of a, b", "y is d, not one of a, b"}));
}

TEST_F(LifetimeTest, AnExceptionOfACheckProcedurePassesThroughAUnion) {
  Held validator = NewValidator(
      "<U <category union set [int Thrower]> List <category array membertype "
      "U>>");
  POSValidatorCheckProc thrower = [](POSObject, void*,
                                     KOBSharedBuffer) -> int32_t {
    throw std::bad_alloc();
  };
  ASSERT_EQ(Register(validator, "Thrower", thrower), 1);
  // 1 fits int, so Thrower is not asked. [x] is no int and reaches Thrower, which throws in the
  // middle of a union trial inside an array walk; 2 is never visited.
  Held value = Parse("[1 [x] 2]");
  EXPECT_THROW(Validate(validator, value, "List"), std::bad_alloc);
  EXPECT_EQ(RefCount(value), 1);
  EXPECT_EQ(pdfhost::Live().buffers, 0u);
}

TEST_F(LifetimeTest, TheErrorProcedureMayReleaseWhatIsBeingValidated) {
  static hostvalidator::Procs* p;
  static POSObject values[2];
  p = &procs;
  Held schema = Parse(kSchema);
  values[0] = p->validator.NewPOSStructValidator(schema);
  values[1] = p->statics.CreateFromText("<x c y d>", nullptr);
  procs.container.AddRef(values[0]);
  procs.container.AddRef(values[1]);
  // The first failure, at x, drops the caller's only references to both objects, yet the walk must
  // still read y and report it. The call therefore has to keep both alive itself. At the second
  // failure the handles are null and nothing is released twice.
  POSValidatorErrorProc releaseAll = [](const char* failure) {
    hostvalidator::CollectFailure(failure);
    for (POSObject& value : values) {
      if (value != nullptr) p->container.Release(value);
      value = nullptr;
    }
  };
  KOBStringAtom type = procs.atoms.NewStringAtom("Dict");
  POSValidatorValidateProc validate = ValidateMethod(values[0]);
  EXPECT_EQ(validate(values[0], values[1], type, releaseAll), 0);
  procs.atoms.DeleteStringAtom(type);
  EXPECT_EQ(hostvalidator::Collected(),
            (Failures{"x is c, not one of a, b", "y is d, not one of a, b"}));
  // Both went when the call ended; the fixture sees no leak and no misuse.
}

TEST_F(LifetimeTest, ValidateMayBeCalledAgainFromTheErrorProcedure) {
  static LifetimeTest* test;
  static POSValidator validator;
  static Failures inner;
  test = this;
  Held held = NewValidator(kSchema);
  validator = held;
  POSValidatorErrorProc again = [](const char* failure) {
    // Both calls collect into the same list, so the outer call's failures are set aside first and
    // put back, with the new one added, once the inner call is done.
    Failures outer = std::exchange(hostvalidator::Collected(), {});
    outer.emplace_back(failure);
    Held value = test->Parse("c");
    test->Validate(validator, value, "Word");
    inner = std::exchange(hostvalidator::Collected(), outer);
  };
  Held value = Parse("<x c>");
  EXPECT_EQ(Validate(held, value, "Dict", again), 0);
  EXPECT_EQ(hostvalidator::Collected(), Failures{"x is c, not one of a, b"});
  // The inner value is a root without a key, so its text starts with the blank: the nested walk
  // does not continue the outer path x.
  EXPECT_EQ(inner, Failures{" is c, not one of a, b"});
}

TEST_F(LifetimeTest, RegisteringWhileValidatingIsRefusedMisuse) {
  static hostvalidator::Procs* p;
  static POSValidator validator;
  static int32_t registered;
  p = &procs;
  Held held = NewValidator(kSchema);
  validator = held;
  POSValidatorCheckProc registerAgain = [](POSObject, void*, KOBSharedBuffer) {
    KOBStringAtom atom = p->atoms.NewStringAtom("Other");
    registered = p->validator.RegisterCallbackProc(
        validator, atom,
        [](POSObject, void*, KOBSharedBuffer) { return int32_t{1}; }, 0);
    p->atoms.DeleteStringAtom(atom);
    return int32_t{1};
  };
  // The schema defines Word as well, but the misuse expected below shows that the registered
  // procedure is asked for x.
  ASSERT_EQ(Register(held, "Word", registerAgain), 1);
  EXPECT_EQ(FailuresOf(held, "<x a>", "Dict"), Failures{});
  EXPECT_EQ(registered, 0);
  // Exactly one entry, as x is the only member checked. It also proves that the procedure ran,
  // since registered is 0 from the start.
  EXPECT_EQ(pdfhost::Misuses(),
            std::vector<std::string>{
                "RegisterCallbackProc on a validator that is validating"});
  pdfhost::ClearMisuses();
}

TEST_F(LifetimeTest, ValidateSchemaChecksEveryNameUsedIsDefined) {
  struct Case {
    const char* schema;
    int32_t sound;
  };
  // Undefined names are not the only fault found: an unknown category, a min that is not a number
  // and a union containing itself also make a schema unsound. An empty schema is sound.
  const Case cases[] = {
      {"<>", 1},
      {kSchema, 1},
      {"<L <category array membertype [int real]>>", 1},
      {"<D <category dict required <a int> optional <b real>>>", 1},
      {"<L <category array membertype Nope>>", 0},
      {"<D <category dict optional <a Nope>>>", 0},
      {"<U <category union set [int Nope]>>", 0},
      {"<T <category nothing>>", 0},
      {"<T <category int min x>>", 0},
      {"<U <category union set [U]>>", 0},
  };
  for (const Case& c : cases) {
    // Making the validator succeeds even for an unsound schema; the faults show only when asked
    // for here or when a value meets them.
    Held validator = NewValidator(c.schema);
    EXPECT_EQ(procs.validator.ValidateSchema(validator), c.sound) << c.schema;
  }
  EXPECT_EQ(procs.validator.ValidateSchema(nullptr), 0);
}

}  // namespace
