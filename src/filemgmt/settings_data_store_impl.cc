/*
 * Serves the two folder texts fixed at construction, and gets the cloak table and name overrides
 * through a registry helper that may be null.
 */
#include "filemgmt/settings_data_store_impl.h"

#include <utility>

#include "filemgmt/cloak_table.h"

SettingsDataStoreImpl::SettingsDataStoreImpl(
    const SharedUnicodeString& adminFolder,
    const SharedUnicodeString& userFolder,
    std::unique_ptr<RegistryHelper> helper)
    : adminFolder_(adminFolder),
      userFolder_(userFolder),
      helper_(std::move(helper)) {}

SharedUnicodeString SettingsDataStoreImpl::GetAdminSettingsDirectory() const {
  return adminFolder_;
}

SharedUnicodeString SettingsDataStoreImpl::GetUserSettingsDirectory() const {
  return userFolder_;
}

KOB_T_NMT::CPOSDict SettingsDataStoreImpl::GetCloakTable() const {
  KOB_T_NMT::CPOSDict table = GetDefaultCloakTable();
  // Without a helper the table keeps just its default content.
  if (helper_ != nullptr) helper_->MergeShowHide(table);
  return table;
}

KOB_T_NMT::CPOSArray SettingsDataStoreImpl::GetNameOverrides(
    const char* applicationName) const {
  // An empty array lets the list be built with no name replaced.
  if (helper_ == nullptr) return KOB_T_NMT::CPOSArray::New();
  return helper_->ReadValuePairs(applicationName);
}
