// The error procedure and the collector: how a failure text becomes a
// "Key"/"ErrorMsg" entry, in order; a text without a blank; a call outside
// any validation; the collector clearing the current collector.
#include "settings/validation_error.h"

#include <gtest/gtest.h>

#include "binding/errors.h"
#include "pos/pos_array.h"
#include "settings/current_collector.h"
#include "settings/pos_validator_error_proc.h"
#include "validation_test.h"

namespace {

using namespace KOB_T_NMT;
using PDFSettingsImpl::CurrentCollector;
using PDFSettingsImpl::OnValidationError;
using PDFSettingsImpl::POSValidatorErrorProc;
using PDFSettingsImpl::SetCurrentCollector;

// The tests play the validator's part: they install a POSValidatorErrorProc with
// SetCurrentCollector and call OnValidationError with failure texts. Each text is split and added
// to the array whose address the collector was given, so that array is declared first and outlives
// the collector. The current collector is shared state beyond a single test. The collector's
// destructor resets it to null, which the test without a collector relies on.
class ValidationErrorTest : public ValidationTest {};

TEST_F(ValidationErrorTest, SplitsEachTextAtItsFirstBlankInOrder) {
  // The edge cases are a leading blank, which gives an empty key, a trailing blank, which gives an
  // empty message, and two blanks, where the second stays in the message.
  const char* texts[] = {
      "CompatibilityLevel Invalid CompatibilityLevel",
      "ColorImageDict/HSamples[2] is 5, above the maximum 4",
      " is a number, not a dictionary",
      "Binding ",
      "Binding  two blanks",
      "OtherNamespaces[0] fits none of A, B",
  };
  const Failures expected = {
      {"CompatibilityLevel", "Invalid CompatibilityLevel"},
      {"ColorImageDict/HSamples[2]", "is 5, above the maximum 4"},
      {"", "is a number, not a dictionary"},
      {"Binding", ""},
      {"Binding", " two blanks"},
      {"OtherNamespaces[0]", "fits none of A, B"},
  };
  CPOSArray result = CPOSArray::New();
  {
    POSValidatorErrorProc collector(&result);
    SetCurrentCollector(&collector);
    for (const char* text : texts) OnValidationError(text);
  }
  EXPECT_EQ(FailuresOf(result), expected);
}

TEST_F(ValidationErrorTest, ATextWithoutABlankIsErrorFour) {
  CPOSArray result = CPOSArray::New();
  POSValidatorErrorProc collector(&result);
  SetCurrentCollector(&collector);
  // A good entry goes in first, so the final check shows that the failing texts neither added to
  // the array nor emptied it.
  OnValidationError("Binding is Middle");
  const char* texts[] = {"Binding/is/Middle", ""};
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    // Caught inside the loop, so the collector stays installed for the second text.
    try {
      OnValidationError(text);
      ADD_FAILURE() << "no exception";
    } catch (const CPDFSettingsError& e) {
      // The exception carries the whole text, even when it is empty.
      EXPECT_STREQ(e.what(), text);
      EXPECT_TRUE(e.Is("PDFSettings", 4));
    }
  }
  // The failed texts added nothing.
  EXPECT_EQ(FailuresOf(result), (Failures{{"Binding", "is Middle"}}));
}

TEST_F(ValidationErrorTest, OutsideAValidationNothingHappens) {
  ASSERT_EQ(CurrentCollector(), nullptr);
  const std::uint64_t calls = pdfhost::CallCount();
  OnValidationError("Binding is Middle");
  // With a collector this text would throw; without one it is ignored, and the unchanged call
  // count shows that the host is not called either.
  OnValidationError("no-blank");
  EXPECT_EQ(pdfhost::CallCount(), calls);
}

TEST_F(ValidationErrorTest, TheCollectorClearsTheCurrentCollectorWhenItGoes) {
  CPOSArray result = CPOSArray::New();
  {
    POSValidatorErrorProc collector(&result);
    SetCurrentCollector(&collector);
    EXPECT_EQ(CurrentCollector(), &collector);
  }
  EXPECT_EQ(CurrentCollector(), nullptr);
  // Also when an exception leaves its scope.
  try {
    POSValidatorErrorProc collector(&result);
    SetCurrentCollector(&collector);
    // The missing blank makes this throw, and unwinding destroys the collector before the handler
    // is entered.
    OnValidationError("no-blank");
  } catch (const CPDFSettingsError&) {
  }
  EXPECT_EQ(CurrentCollector(), nullptr);
}

TEST_F(ValidationErrorTest, AHostFailureAddsNoPartialEntry) {
  const SweepResult sweep = SweepFaults(pdfhost::Resource::Any, [] {
    CPOSArray result = CPOSArray::New();
    POSValidatorErrorProc collector(&result);
    SetCurrentCollector(&collector);
    try {
      OnValidationError("Binding is Middle");
    } catch (...) {
      // An entry consists of several host objects, and making any of them may fail. The count of 0
      // shows that the array receives no half-built entry.
      EXPECT_EQ(result.Count(), 0);
      throw;
    }
    EXPECT_EQ(FailuresOf(result), (Failures{{"Binding", "is Middle"}}));
  });
  EXPECT_FALSE(sweep.failures.empty());
  // Holds after the failed runs too, since each run's collector is destroyed as the exception
  // leaves the lambda.
  EXPECT_EQ(CurrentCollector(), nullptr);
}

}  // namespace
