// Check procedures: they replace the type's own checks, get the value, a
// null argument and a zeroed 256-byte shared buffer, and their message (or
// a generic one) becomes the failure's.
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "hostvalidator/validator_test.h"

namespace {

using hostvalidator::Held;
using Failures = std::vector<std::string>;

// Registers check procedures for schema types and compares the validator's failure lists with what
// each procedure decided and wrote. The procedures are plain function pointers whose extra
// argument is null, so they reach the host's buffer and number procedures through two global
// pointers, which the fixture sets before each test. A procedure answers 1 to accept and 0 to
// refuse, and may leave a message in the shared buffer. Lambdas that need to report back use
// static variables, because a capture would stop them from converting to a function pointer.
pdfhost::SharedBuffProcs* gBuffers = nullptr;
pdfhost::POSNumberProcs* gNumbers = nullptr;

void WriteMessage(KOBSharedBuffer buffer, const char* message) {
  if (buffer == nullptr) return;
  std::size_t length = std::strlen(message);
  // The text needs length + 1 bytes and one more must remain, so a 256-byte buffer takes up to 254
  // characters. A longer message is dropped whole, not cut.
  if (gBuffers->GetSize(buffer) > length + 1) {
    std::memcpy(gBuffers->GetBuffer(buffer), message, length + 1);
  }
}

// The component's rule for compatibility levels: equal to one of the six
// levels in single precision or in double precision.
int32_t CheckLevel(POSObject value, void*, KOBSharedBuffer buffer) {
  if (gNumbers->IsPOSNumber(value)) {
    double x = gNumbers->Get(value);
    for (double level : {1.2, 1.3, 1.4, 1.5, 1.6, 1.7}) {
      // Single precision forgives small errors: 1.2000001 rounds to the same float as 1.2, while
      // 1.2000002 rounds to the next float and is refused.
      if (static_cast<float>(x) == static_cast<float>(level) || x == level) {
        return 1;
      }
    }
  }
  WriteMessage(buffer, "Invalid CompatibilityLevel");
  return 0;
}

// These two ignore the value, so a test's result depends only on whether the procedure was asked.
int32_t Refuse(POSObject, void*, KOBSharedBuffer) { return 0; }
int32_t Accept(POSObject, void*, KOBSharedBuffer) { return 1; }

class CallbacksTest : public ValidatorTest {
 protected:
  // The pointers lead into the fixture object, which is new for each test, so they have to be set
  // again every time.
  void SetUp() override {
    gBuffers = &procs.buffers;
    gNumbers = &procs.number;
  }
};

// Level is used as a dictionary member, so failures carry the key CompatibilityLevel in front of
// the message.
const char* const kLevels =
    "<Level <category real oneof [1.2 1.3 1.4 1.5 1.6 1.7]>"
    " Settings <category dict optional <CompatibilityLevel Level>>>";

TEST_F(CallbacksTest, ACheckLetsThroughWhatTheSchemasOneofWouldNot) {
  Held plain = NewValidator(kLevels);
  EXPECT_EQ(FailuresOf(plain, "<CompatibilityLevel 1.2000001>", "Settings"),
            Failures{"CompatibilityLevel is 1.2000001, not one of 1.2, 1.3, "
                     "1.4, 1.5, 1.6, 1.7"});

  // A second validator from the same schema gets the procedure, so the two results differ by the
  // registration alone.
  Held checked = NewValidator(kLevels);
  ASSERT_EQ(Register(checked, "Level", &CheckLevel), 1);
  EXPECT_EQ(FailuresOf(checked, "<CompatibilityLevel 1.2000001>", "Settings"),
            Failures{});
  EXPECT_EQ(FailuresOf(checked, "<CompatibilityLevel 1.4>", "Settings"),
            Failures{});
  EXPECT_EQ(FailuresOf(checked, "<CompatibilityLevel 1.2000002>", "Settings"),
            Failures{"CompatibilityLevel Invalid CompatibilityLevel"});
  EXPECT_EQ(FailuresOf(checked, "<CompatibilityLevel 1.25>", "Settings"),
            Failures{"CompatibilityLevel Invalid CompatibilityLevel"});
  // The kind check is the procedure's too.
  EXPECT_EQ(FailuresOf(checked, "<CompatibilityLevel x>", "Settings"),
            Failures{"CompatibilityLevel Invalid CompatibilityLevel"});
}

TEST_F(CallbacksTest, ACheckThatWritesNothingGetsTheGenericMessage) {
  Held validator = NewValidator(kLevels);
  // 1.4 satisfies the schema's own list, so the failure below can come only from the procedure.
  // The generic message names the type, not the member.
  ASSERT_EQ(Register(validator, "Level", &Refuse), 1);
  EXPECT_EQ(FailuresOf(validator, "<CompatibilityLevel 1.4>", "Settings"),
            Failures{"CompatibilityLevel is not a valid Level"});
}

TEST_F(CallbacksTest, EachCallGetsTheValueANullArgumentAndAZeroedBuffer) {
  struct Call {
    POSObject value;
    void* unused;
    std::size_t size;
    bool zeroed;
  };
  static std::vector<Call> calls;
  // The list is static and would still hold the earlier calls if the test were repeated in one
  // run.
  calls.clear();
  POSValidatorCheckProc record = [](POSObject value, void* unused,
                                    KOBSharedBuffer buffer) {
    const auto* bytes =
        static_cast<const unsigned char*>(gBuffers->GetBuffer(buffer));
    std::size_t size = gBuffers->GetSize(buffer);
    bool zeroed = bytes != nullptr;
    // Stops at the first byte that is not zero, and does not start at all when the buffer pointer
    // is null.
    for (std::size_t i = 0; zeroed && i < size; ++i) zeroed = bytes[i] == 0;
    calls.push_back({value, unused, size, zeroed});
    // Leaves a message behind: the next call must not see it.
    std::memset(gBuffers->GetBuffer(buffer), 'x', 10);
    return int32_t{0};
  };
  Held validator = NewValidator(
      "<Word <category string> List <category array membertype "
      "Word>>");
  ASSERT_EQ(Register(validator, "Word", record), 1);
  Held list = Parse("[a b]");
  // The extra parentheses keep the macro from splitting its arguments at the comma between the two
  // strings.
  EXPECT_EQ(FailuresOf(validator, list, "List"),
            (Failures{"[0] xxxxxxxxxx", "[1] xxxxxxxxxx"}));
  ASSERT_EQ(calls.size(), 2u);
  for (std::size_t i = 0; i < calls.size(); ++i) {
    // The procedure gets the array's own member, not a copy, so the handles can be compared
    // directly. This needs the parsed list to stay held.
    EXPECT_EQ(calls[i].value, procs.array.GetAt(list, static_cast<int32_t>(i)));
    EXPECT_EQ(calls[i].unused, nullptr);
    EXPECT_EQ(calls[i].size, 256u);
    EXPECT_TRUE(calls[i].zeroed) << i;
  }
}

TEST_F(CallbacksTest, AMessageWithoutTerminatorEndsAtTheBuffersEnd) {
  POSValidatorCheckProc fill = [](POSObject, void*, KOBSharedBuffer buffer) {
    // Fills all 256 bytes and leaves no zero, so the reader has to stop at the buffer's size.
    std::memset(gBuffers->GetBuffer(buffer), 'y', gBuffers->GetSize(buffer));
    return int32_t{0};
  };
  Held validator = NewValidator("<Word <category string>>");
  ASSERT_EQ(Register(validator, "Word", fill), 1);
  // The validated object itself has an empty key, so the failure starts with the blank that
  // separates key and message.
  EXPECT_EQ(FailuresOf(validator, "a", "Word"),
            Failures{" " + std::string(256, 'y')});
}

TEST_F(CallbacksTest, ACheckReplacesKindAndConstraints) {
  Held validator = NewValidator("<Strict <category int min 5>>");
  ASSERT_EQ(Register(validator, "Strict", &Accept), 1);
  // A string breaks the kind and 1 breaks the minimum of 5; both pass because the procedure is
  // asked instead.
  EXPECT_EQ(FailuresOf(validator, "x", "Strict"), Failures{});
  EXPECT_EQ(FailuresOf(validator, "1", "Strict"), Failures{});
  // The later registration holds.
  ASSERT_EQ(Register(validator, "Strict", &Refuse), 1);
  EXPECT_EQ(FailuresOf(validator, "9", "Strict"),
            Failures{" is not a valid Strict"});
}

TEST_F(CallbacksTest, ACheckMakesAnUndefinedNameUsable) {
  Held validator = NewValidator("<List <category array membertype Custom>>");
  // The undefined name is reported at each value that needs it, and the schema check below refuses
  // it as well. Registering a procedure settles both.
  EXPECT_EQ(FailuresOf(validator, "[1]", "List"),
            Failures{"[0] type Custom is not defined"});
  EXPECT_EQ(procs.validator.ValidateSchema(validator), 0);
  ASSERT_EQ(Register(validator, "Custom", &Accept), 1);
  EXPECT_EQ(FailuresOf(validator, "[1]", "List"), Failures{});
  EXPECT_EQ(procs.validator.ValidateSchema(validator), 1);
  // Also a name the schema does not use at all.
  ASSERT_EQ(Register(validator, "Other", &Accept), 1);
  EXPECT_EQ(FailuresOf(validator, "5", "Other"), Failures{});
}

TEST_F(CallbacksTest, WithoutABufferTheCheckGetsNullAndTheGenericMessage) {
  static bool gotNull;
  gotNull = false;
  POSValidatorCheckProc check = [](POSObject, void*, KOBSharedBuffer buffer) {
    gotNull = buffer == nullptr;
    WriteMessage(buffer, "never seen");
    return int32_t{0};
  };
  Held validator = NewValidator("<Word <category string>>");
  ASSERT_EQ(Register(validator, "Word", check), 1);
  // Parsed before the failure is armed, so the forced failure falls into the validation and hits
  // the buffer meant for the procedure.
  Held value = Parse("a");
  pdfhost::FailNth(pdfhost::Resource::Buffer, 1);
  EXPECT_EQ(FailuresOf(validator, value, "Word"),
            Failures{" is not a valid Word"});
  // Proves that the procedure was still called; the generic message alone would not show it.
  EXPECT_TRUE(gotNull);
}

TEST_F(CallbacksTest, RegistrationIsRefusedForBadArguments) {
  Held validator = NewValidator(kLevels);
  KOBStringAtom atom = procs.atoms.NewStringAtom("Level");
  // Four refusals follow, each with one bad argument: no procedure, no validator, an object of
  // another kind and no atom.
  EXPECT_EQ(procs.validator.RegisterCallbackProc(validator, atom, nullptr, 0),
            0);
  EXPECT_EQ(procs.validator.RegisterCallbackProc(nullptr, atom, &Accept, 0), 0);
  Held dict = Parse("<>");
  EXPECT_EQ(procs.validator.RegisterCallbackProc(dict, atom, &Accept, 0), 0);
  EXPECT_EQ(
      procs.validator.RegisterCallbackProc(validator, nullptr, &Accept, 0), 0);
  // The atom belongs to the test and must be deleted here, as refused registrations do not take it
  // over.
  procs.atoms.DeleteStringAtom(atom);
  // Nothing was registered.
  EXPECT_EQ(FailuresOf(validator, "<CompatibilityLevel 1.25>", "Settings"),
            Failures{"CompatibilityLevel is 1.25, not one of 1.2, 1.3, 1.4, "
                     "1.5, 1.6, 1.7"});
}

}  // namespace
