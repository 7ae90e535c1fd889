// CreateSettingsDataStore: resolves the two settings folders and bundles
// them, with the admin registry key, in a new data store.
//
// The user folder is the default value of HKEY_CURRENT_USER
// "Software\Norvane\PDF Settings" when that is a REG_SZ text that is not
// empty, used as it is (so it must be an absolute path), otherwise the
// current user's shell folder with the suffix of GetShellSettingsDirectory;
// its missing levels are made either way. The admin folder is likewise the default
// value of HKEY_LOCAL_MACHINE "SOFTWARE\Norvane\PDF Admin Settings" or the
// machine's shell folder with the suffix; it is never made. Registry keys
// and values are read afresh on every call.
//
// Ownership: the caller owns the store (broker memory) and deletes it; the
// store keeps the admin key open until then.
// Failure: the errors of GetShellSettingsDirectory (also when only the
// folder not needed from the registry fails); a registry text too long to
// hold; std::bad_alloc. A missing or unreadable key or value, and a level
// that cannot be made, are no failures.
// Threads: none of its own.
#ifndef PDFSETTINGS_FILEMGMT_CREATE_SETTINGS_DATA_STORE_H
#define PDFSETTINGS_FILEMGMT_CREATE_SETTINGS_DATA_STORE_H

#include <memory>

#include "filemgmt/settings_data_store.h"

std::unique_ptr<SettingsDataStore> CreateSettingsDataStore();

#endif  // PDFSETTINGS_FILEMGMT_CREATE_SETTINGS_DATA_STORE_H
