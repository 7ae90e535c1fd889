// The validating operations of PDFSettingsObject, over the object's own
// schema text.
#include "settings/pdf_settings_object.h"
#include "settings/set_settings.h"
#include "settings/validate_settings.h"

namespace PDFSettingsImpl {

KOB_T_NMT::CPOSArray PDFSettingsObject::ValidateSettings(
    const KOB_T_NMT::CPOSDict& settings) {
  return PDFSettingsImpl::ValidateSettings(settings, SchemaText());
}

KOB_T_NMT::CPOSArray PDFSettingsObject::IsPDFSettingsValid() {
  return ValidateSettings(settings_);
}

KOB_T_NMT::CPOSArray PDFSettingsObject::SetSettings(
    const KOB_T_NMT::CPOSDict& newSettings) {
  return PDFSettingsImpl::SetSettings(settings_, newSettings, SchemaText());
}

}  // namespace PDFSettingsImpl
