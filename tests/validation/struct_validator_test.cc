// The validator wrappers: making a validator, registering a check procedure
// and validating through them, and an exception from the error procedure
// passing through.
#include "pos/pos_struct_validator.h"

#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "binding/errors.h"
#include "binding/shared_buffer.h"
#include "pos/pos_number.h"
#include "validation_test.h"

namespace {

using namespace KOB_T_NMT;

// The tests use CPOSStructValidator directly, with a schema and a value parsed from text. A check
// procedure may be registered under a type name, then Validate takes the value, its type name and
// the error procedure. The procedures are plain functions, so they leave their results in gTexts
// and gCheckCalls, which must be cleared before a test reads them. Injected faults show what
// remains after a failure.
class StructValidatorTest : public ValidationTest {};

std::vector<std::string> gTexts;
void Record(const char* text) { gTexts.emplace_back(text); }
void Throw(const char*) {
  throw std::runtime_error("from the error procedure");
}

// A check that accepts only 7 and says why it refuses.
int gCheckCalls = 0;
// Returns 1 to accept and 0 to refuse. The text put into message is reported after the member's
// name and a blank, as in "b is not seven".
int32_t OnlySeven(POSObject value, void*, KOBSharedBuffer message) {
  ++gCheckCalls;
  const CPOSNumber number(CPOSObject(value), true);
  if (!number.IsEmpty() && number.Get() == 7) return 1;
  const CKOBSharedBuffer buffer = CKOBSharedBuffer::Share(message);
  // Writes 13 bytes including the terminating null, so the shared buffer needs at least that much
  // room.
  std::strcpy(static_cast<char*>(buffer.Bytes()), "is not seven");
  return 0;
}

// The minimum of 100 is chosen to contradict OnlySeven: 7 fails the schema's own check and passes
// the registered one.
constexpr const char* kSchema =
    "<Lucky <category int min 100> Pair <category dict required <a Lucky b "
    "Lucky>>>";

// With a 7 and b 8, the minimum would refuse both. One text for two calls shows that OnlySeven
// alone decided.
TEST_F(StructValidatorTest, ARegisteredCheckReplacesTheTypesOwnChecks) {
  CPOSObject schema = FromText(kSchema);
  CPOSObject pair = FromText("<a 7 b 8>");
  gTexts.clear();
  gCheckCalls = 0;
  {
    CPOSStructValidator validator(schema);
    validator.RegisterCheckProc("Lucky", &OnlySeven);
    validator.Validate(pair, "Pair", &Record);
  }
  EXPECT_EQ(gCheckCalls, 2);
  EXPECT_EQ(gTexts, std::vector<std::string>{"b is not seven"});
}

TEST_F(StructValidatorTest, AnExceptionFromTheErrorProcedurePassesThrough) {
  CPOSObject schema = FromText(kSchema);
  CPOSObject pair = FromText("<a 1 b 2>");
  CPOSStructValidator validator(schema);
  // Both members are below 100, so the first failure already throws; the second run, with Record,
  // reports both.
  EXPECT_THROW(validator.Validate(pair, "Pair", &Throw), std::runtime_error);
  // The validator is still usable.
  gTexts.clear();
  validator.Validate(pair, "Pair", &Record);
  EXPECT_EQ(gTexts.size(), 2u);
}

TEST_F(StructValidatorTest, AValidatorTheHostWillNotMakeLeavesNothingBehind) {
  CPOSObject schema = FromText(kSchema);
  // Taken before the fault, so that a schema reference kept by the failed constructor would show
  // as a higher count.
  const int32_t references = HostRefCount(schema.Handle());
  pdfhost::FailNth(pdfhost::Resource::PosObject, 1);
  try {
    CPOSStructValidator validator(schema);
    ADD_FAILURE() << "a validator was made";
  } catch (const CKOBError& e) {
    EXPECT_STREQ(e.what(), "invalid container");
  }
  pdfhost::FailNth(pdfhost::Resource::PosObject, 0);
  EXPECT_EQ(HostRefCount(schema.Handle()), references);
  EXPECT_EQ(pdfhost::Live().containersByType.count("POSValidator"), 0u);
}

TEST_F(StructValidatorTest, TypeNameAtomsLiveOnlyForTheCall) {
  CPOSObject schema = FromText(kSchema);
  CPOSObject pair = FromText("<a 100 b 200>");
  CPOSStructValidator validator(schema);
  // The first run fills the method caches, whose entries keep atoms.
  validator.RegisterCheckProc("Lucky", &OnlySeven);
  validator.Validate(pair, "Pair", &Record);
  // The baseline is taken after one full run, so equal counts later mean that the second run
  // released its atoms.
  const std::size_t atoms = pdfhost::Live().atoms;
  validator.RegisterCheckProc("Lucky", &OnlySeven);
  validator.Validate(pair, "Pair", &Record);
  EXPECT_EQ(pdfhost::Live().atoms, atoms);
  pdfhost::FailNth(pdfhost::Resource::StringAtom, 1);
  EXPECT_THROW(validator.Validate(pair, "Pair", &Record), std::bad_alloc);
  // The fault is set again so that its count starts at the first atom of this call.
  pdfhost::FailNth(pdfhost::Resource::StringAtom, 1);
  EXPECT_THROW(validator.RegisterCheckProc("Lucky", &OnlySeven),
               std::bad_alloc);
  pdfhost::FailNth(pdfhost::Resource::StringAtom, 0);
}

}  // namespace
