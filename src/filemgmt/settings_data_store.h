// SettingsDataStore: what the settings list needs from the machine, for one
// call: the admin and the user settings folders, the cloak table and an
// application's name overrides. SettingsDataStoreImpl is the one
// implementation; CreateSettingsDataStore makes it.
//
// Ownership: made with new (broker memory), owned by the caller and deleted
// through this base. The folders it hands out share its texts; the tables
// and arrays are new host objects for the caller.
// Failure: the folders never fail; GetCloakTable and GetNameOverrides raise
// only what making their host objects raises (registry problems make them
// hold less).
// Threads: a store belongs to the one call that made it.
#ifndef PDFSETTINGS_FILEMGMT_SETTINGS_DATA_STORE_H
#define PDFSETTINGS_FILEMGMT_SETTINGS_DATA_STORE_H

#include "binding/client_base.h"
#include "filemgmt/shared_unicode_string.h"
#include "pos/pos_array.h"
#include "pos/pos_dict.h"

class SettingsDataStore : public KOB_T_NMT::CKOBVirtualClientBase {
 public:
  virtual SharedUnicodeString GetAdminSettingsDirectory() const = 0;
  virtual SharedUnicodeString GetUserSettingsDirectory() const = 0;
  // A new cloak table: the built-in one merged with the registry.
  virtual KOB_T_NMT::CPOSDict GetCloakTable() const = 0;
  // The application's name-override pairs, [settings name, new name].
  virtual KOB_T_NMT::CPOSArray GetNameOverrides(
      const char* applicationName) const = 0;
};

#endif  // PDFSETTINGS_FILEMGMT_SETTINGS_DATA_STORE_H
