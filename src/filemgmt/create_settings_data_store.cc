/*
 * Resolves a user and an admin folder, taking the registry value first and the shell directory as
 * fallback, and hands both to a new store. The user side writes its fallback to the registry and
 * makes the folder; the admin side does neither.
 */
#include "filemgmt/create_settings_data_store.h"

#include <utility>

#include "filemgmt/settings_data_store_impl.h"
#include "filemgmt/settings_folders.h"
#include "filemgmt/win_registry_helper.h"

namespace {

constexpr const char* kUserKey = "Software\\Norvane\\PDF Settings";
constexpr const char* kAdminKey = "SOFTWARE\\Norvane\\PDF Admin Settings";

SharedUnicodeString ResolveUserFolder() {
  const std::unique_ptr<RegistryHelper> userKey =
      std::make_unique<WinRegistryHelper>(HKEY_CURRENT_USER, kUserKey);
  SharedUnicodeString folder;
  if (!userKey->ReadDefaultValue(folder)) {
    folder = GetShellSettingsDirectory(kCurrentUserDirectory);
    // Only the fallback is written, so a value already read from the registry is not replaced.
    userKey->StoreDefaultValue(folder);
  }
  CreateDirectoryPath(folder);
  return folder;
}

}  // namespace

std::unique_ptr<SettingsDataStore> CreateSettingsDataStore() {
  const SharedUnicodeString userFolder = ResolveUserFolder();
  std::unique_ptr<RegistryHelper> adminKey =
      std::make_unique<WinRegistryHelper>(HKEY_LOCAL_MACHINE, kAdminKey);
  SharedUnicodeString adminFolder;
  // IsOpen is tested first, so no read is tried on a key that is not open.
  if (!adminKey->IsOpen() || !adminKey->ReadDefaultValue(adminFolder)) {
    adminFolder = GetShellSettingsDirectory(kAllUsersDirectory);
  }
  return std::make_unique<SettingsDataStoreImpl>(adminFolder, userFolder,
                                                 std::move(adminKey));
}
