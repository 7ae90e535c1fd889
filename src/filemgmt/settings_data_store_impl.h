// SettingsDataStoreImpl: the SettingsDataStore that holds the two resolved
// folders and the registry helper of the admin key, whose subkeys hold the
// name overrides and the show/hide flags.
//
// Ownership: shares both folder texts; owns the helper (which may be null)
// and deletes it, closing the admin key, when the store is deleted.
// Failure and threads as SettingsDataStore.
#ifndef PDFSETTINGS_FILEMGMT_SETTINGS_DATA_STORE_IMPL_H
#define PDFSETTINGS_FILEMGMT_SETTINGS_DATA_STORE_IMPL_H

#include <memory>

#include "filemgmt/registry_helper.h"
#include "filemgmt/settings_data_store.h"

class SettingsDataStoreImpl : public SettingsDataStore {
 public:
  SettingsDataStoreImpl(const SharedUnicodeString& adminFolder,
                        const SharedUnicodeString& userFolder,
                        std::unique_ptr<RegistryHelper> helper);

  SharedUnicodeString GetAdminSettingsDirectory() const override;
  SharedUnicodeString GetUserSettingsDirectory() const override;
  KOB_T_NMT::CPOSDict GetCloakTable() const override;
  KOB_T_NMT::CPOSArray GetNameOverrides(
      const char* applicationName) const override;

 private:
  SharedUnicodeString adminFolder_;
  SharedUnicodeString userFolder_;
  std::unique_ptr<RegistryHelper> helper_;
};

#endif  // PDFSETTINGS_FILEMGMT_SETTINGS_DATA_STORE_IMPL_H
