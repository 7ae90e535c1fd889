// libFuzzer target: arbitrary bytes, up to the first NUL, as text for the
// host's CreateFromText, whose result is then validated the ways the
// component validates:
//   - a dictionary, as settings, against the standard schema: this must
//     answer a well-formed failure array (the standard schema is sound, so
//     no exception is acceptable);
//   - the same dictionary against the text itself as the schema: this may
//     fail (a schema without "PDFSettings", say) with one of the component's
//     own exceptions, but when it answers, the array is well formed;
//   - every object, against each of the first type names of its own text
//     taken as a schema, through the host's struct validator with the
//     component's check procedures registered.
// A text the host cannot read must fail the schema parse with error 4.
// Every input must take less than a second (the validator's unions can make
// work grow fast), and afterwards the host must hold nothing.
#include <cstdint>
#include <cstring>
#include <exception>
#include <new>
#include <string>

#include "binding/errors.h"
#include "fuzz_support.h"
#include "pos/pos_array.h"
#include "pos/pos_dict.h"
#include "pos/pos_dict_iterator.h"
#include "pos/pos_struct_validator.h"
#include "settings/compatibility_level_check.h"
#include "settings/image_depth_check.h"
#include "pdfsettings/standard_texts.h"
#include "settings/validate_settings.h"

const char* const fuzzing::kTargetName = "schema_fuzzer";

namespace {

using fuzzing::Fail;
using KOB_T_NMT::CPDFSettingsError;
using KOB_T_NMT::CPOSArray;
using KOB_T_NMT::CPOSDict;
using KOB_T_NMT::CPOSDictIterator;
using KOB_T_NMT::CPOSObject;
using KOB_T_NMT::CPOSStructValidator;

// Type names of the text taken as a schema that are validated against.
constexpr int kMaxTypes = 8;

void CheckUnreadableSchema(const std::string& text) {
  const CPOSDict empty = CPOSDict::New();
  try {
    PDFSettingsImpl::ValidateSettings(empty, text.c_str());
  } catch (const CPDFSettingsError& error) {
    if (error.Number() == 4 && *error.what() != '\0') return;
    Fail(std::string("an unreadable schema failed with ") + error.what());
  } catch (const std::exception& error) {
    Fail(std::string("an unreadable schema failed with ") + error.what());
  }
  Fail("an unreadable schema validated");
}

void CheckAgainstStandardSchema(const CPOSDict& settings) {
  try {
    const CPOSArray failures = PDFSettingsImpl::ValidateSettings(
        settings, PDFSettingsImpl::StandardSchemaText);
    fuzzing::CheckFailureArray(failures.Handle(), "the standard schema");
  } catch (const std::exception& error) {
    Fail(std::string("validation against the standard schema failed: ") +
         error.what());
  }
}

// The component's own exceptions are answers; anything else is a finding.
void CheckAgainstItself(const CPOSDict& settings, const std::string& text) {
  try {
    const CPOSArray failures =
        PDFSettingsImpl::ValidateSettings(settings, text.c_str());
    fuzzing::CheckFailureArray(failures.Handle(), "the text as schema");
  } catch (const KOB_T_NMT::CKOBError&) {
  } catch (const KOB_T_NMT::MURException&) {
  } catch (const std::bad_alloc& error) {
    Fail(std::string("validation ran out of memory: ") + error.what());
  } catch (const std::exception& error) {
    Fail(std::string("validation failed with a foreign exception: ") +
         error.what());
  }
}

void IgnoreFailure(const char*) {}

void CheckEveryType(const CPOSObject& object, const CPOSDict& schema) {
  CPOSStructValidator validator(schema);
  validator.RegisterCheckProc("CompatibilityLevelParams",
                              &PDFSettingsImpl::CheckCompatibilityLevel);
  validator.RegisterCheckProc("ImageDepthParams",
                              &PDFSettingsImpl::CheckImageDepth);
  CPOSDictIterator type(schema);
  int checked = 0;
  for (type.Begin(); !type.IsDone() && checked < kMaxTypes; type.Next()) {
    validator.Validate(object, type.CurKey(), &IgnoreFailure);
    ++checked;
  }
}

void CheckText(const std::string& text) {
  const char* message = nullptr;
  const CPOSObject object = CPOSObject::CreateFromText(text.c_str(), &message,
                                                       /*mayFail=*/true);
  if (object.IsEmpty()) {
    CheckUnreadableSchema(text);
    return;
  }
  const CPOSDict dict(object, /*mayFail=*/true);
  if (!dict.IsEmpty()) {
    CheckAgainstStandardSchema(dict);
    CheckAgainstItself(dict, text);
    try {
      CheckEveryType(object, dict);
    } catch (const std::exception& error) {
      Fail(std::string("the host's validator failed: ") + error.what());
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  fuzzing::Round round;
  CheckText(bytes.substr(0, bytes.find('\0')));
  round.Finish();
  return 0;
}
