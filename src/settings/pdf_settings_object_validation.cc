// The validating operations of PDFSettingsObject, over the validation of
// validate_settings.h and set_settings.h.
#include "settings/pdf_settings_object.h"
#include "settings/set_settings.h"
#include "settings/validate_settings.h"

namespace PDFSettingsImpl {

using KOB_T_NMT::CPOSArray;
using KOB_T_NMT::CPOSDict;

CPOSArray PDFSettingsObject::ValidateSettings(const CPOSDict& settings) const {
  return PDFSettingsImpl::ValidateSettings(settings, SchemaText());
}

CPOSArray PDFSettingsObject::IsPDFSettingsValid() const {
  return ValidateSettings(settings_);
}

CPOSArray PDFSettingsObject::SetSettings(const CPOSDict& newSettings) {
  return PDFSettingsImpl::SetSettings(settings_, newSettings, SchemaText());
}

}  // namespace PDFSettingsImpl
