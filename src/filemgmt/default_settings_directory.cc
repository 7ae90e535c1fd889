/*
 * Builds a whole data store just to ask it for the user folder, so each call resolves the folders
 * anew and then drops the store.
 */
#include "filemgmt/default_settings_directory.h"

#include "binding/errors.h"
#include "filemgmt/create_settings_data_store.h"

SharedUnicodeString GetDefaultPDFSettingsDirectory() {
  const std::unique_ptr<SettingsDataStore> store = CreateSettingsDataStore();
  if (store == nullptr) {
    KOB_T_NMT::ThrowPDFSettingsError(
        "PDFSettingsObject::GetDefaultPDFSettingsDirectory: Failed to get "
        "data store",
        7);
  }
  return store->GetUserSettingsDirectory();
}
