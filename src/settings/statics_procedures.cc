/*
 * Adapts the folder lookup and the settings listing to the registered procedure form: each runs as
 * a lambda under RunProcedure, with null as the failure answer.
 */
#include "settings/statics_procedures.h"

#include "binding/procedure_rule.h"
#include "filemgmt/default_settings_directory.h"
#include "filemgmt/settings_list.h"

namespace PDFSettingsImpl {

KOBSharedBuffer GetDefaultPDFSettingsDirectoryProcedure() noexcept {
  return KOB_T_NMT::RunProcedure<KOBSharedBuffer>(nullptr, [] {
    // Detach hands the buffer's reference to the caller.
    return GetDefaultPDFSettingsDirectory()
        .GetBytes(SharedUnicodeString::kBigEndian, true, true)
        .Detach();
  });
}

POSObject GetListofPDFSettingsProcedure(const char* applicationName) noexcept {
  return KOB_T_NMT::RunProcedure<POSObject>(nullptr, [applicationName] {
    return GetListofPDFSettings(applicationName).GiveUp();
  });
}

}  // namespace PDFSettingsImpl
