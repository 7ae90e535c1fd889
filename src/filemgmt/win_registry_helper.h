// WinRegistryHelper: the RegistryHelper over the platform's registry calls
// (RegOpenKeyExA, RegQueryValueExW, RegEnumValueW, RegQueryInfoKeyA, ...).
//
// Construction opens one key (hive and path, KEY_READ); when that fails the
// helper holds no key, which is no error: every read then finds nothing.
// The key is closed when the helper is deleted.
//
// Ownership, failure and threads as RegistryHelper. The operations live in
// win_registry_helper.cc (the key and its default value),
// win_registry_value_pairs.cc and win_registry_show_hide.cc.
#ifndef PDFSETTINGS_FILEMGMT_WIN_REGISTRY_HELPER_H
#define PDFSETTINGS_FILEMGMT_WIN_REGISTRY_HELPER_H

#include "filemgmt/registry_helper.h"
#include "filemgmt/registry_key.h"
#include "platform/registry.h"

class WinRegistryHelper : public RegistryHelper {
 public:
  WinRegistryHelper(HKEY hive, const char* path) noexcept;

  bool IsOpen() const override;
  void StoreDefaultValue(const SharedUnicodeString& folder) override;
  bool ReadDefaultValue(SharedUnicodeString& value) const override;
  void MergeShowHide(KOB_T_NMT::CPOSDict& cloakTable) const noexcept override;
  KOB_T_NMT::CPOSArray ReadValuePairs(
      const char* applicationName) const override;

 private:
  RegistryKey key_;
};

#endif  // PDFSETTINGS_FILEMGMT_WIN_REGISTRY_HELPER_H
