#include "filemgmt/settings_list.h"

#include "binding/errors.h"
#include "filemgmt/create_settings_data_store.h"
#include "filemgmt/file_mgmt.h"
#include "filemgmt/file_mgmt_win.h"

KOB_T_NMT::CPOSArray GetListofPDFSettings(const char* applicationName) {
  const std::unique_ptr<SettingsDataStore> store = CreateSettingsDataStore();
  if (store == nullptr) {
    KOB_T_NMT::ThrowPDFSettingsError(
        "PDFSettingsObject::GetListofPDFSettings: Failed to get data store", 7);
  }
  // The walk goes one level deep: into sub-folders of the two folders.
  const FileMgmt fileMgmt(std::make_unique<FileMgmt_Win>(*store));
  return fileMgmt.GetSettingsList(1, applicationName);
}
