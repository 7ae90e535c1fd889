/*
 * Parses the schema, sets up a validator with two check procedures and runs it over a filtered
 * clone of the settings. Failures do not come back from Validate itself: OnValidationError finds
 * the collector through the current-collector pointer and appends to the result array that the
 * collector was given.
 */
#include "settings/validate_settings.h"

#include <new>

#include "binding/errors.h"
#include "pos/pos_struct_validator.h"
#include "settings/compatibility_level_check.h"
#include "settings/current_collector.h"
#include "settings/image_depth_check.h"
#include "settings/key_filter.h"
#include "settings/namespace_filter.h"
#include "settings/pos_validator_error_proc.h"
#include "settings/validation_error.h"

namespace PDFSettingsImpl {

using KOB_T_NMT::CPOSArray;
using KOB_T_NMT::CPOSDict;
using KOB_T_NMT::CPOSObject;

namespace {

CPOSDict ParseSchema(const char* schemaText) {
  // Starts as null so that a failed parse without a host message falls back to the fixed text.
  const char* message = nullptr;
  CPOSObject schema = CPOSObject::CreateFromText(schemaText, &message, true);
  if (schema.IsEmpty()) {
    KOB_T_NMT::ThrowPDFSettingsError(
        message != nullptr ? message : "CreateFromText failed", 4);
  }
  return CPOSDict(schema, false);
}

}  // namespace

CPOSArray ValidateSettings(const CPOSDict& settings, const char* schemaText) {
  CPOSArray result = CPOSArray::New();
  const CPOSDict schema = ParseSchema(schemaText);
  POSValidatorErrorProc collector(&result);
  // Must come before Validate, because OnValidationError drops a failure while no collector is
  // current.
  SetCurrentCollector(&collector);

  KOB_T_NMT::CPOSStructValidator validator(schema);
  validator.RegisterCheckProc("CompatibilityLevelParams",
                              &CheckCompatibilityLevel);
  validator.RegisterCheckProc("ImageDepthParams", &CheckImageDepth);

  CPOSDict copy(settings.Clone(), false);
  // Looked up before any filtering, so an unusable schema throws before the validator runs.
  const CPOSDict description = schema.GetDict("PDFSettings", false);
  const CPOSDict optional = description.GetDict("optional", false);
  FilterUnknownKeys(settings, copy, description, optional);
  FilterOtherNamespaces(copy);

  validator.Validate(copy, "PDFSettings", &OnValidationError);
  // A check that ran out of memory answered "invalid" for a value it could
  // not judge: the failures are not the settings'.
  if (collector.OutOfMemory()) throw std::bad_alloc();
  return result;
}

}  // namespace PDFSettingsImpl
