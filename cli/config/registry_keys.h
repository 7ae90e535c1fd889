// The registry keys that the settings component reads, below their hives:
// the user folder is the default value of kUserKey in HKEY_CURRENT_USER;
// the admin folder the default value of kAdminKey in HKEY_LOCAL_MACHINE,
// whose subkeys hold each application's name overrides and, below
// kShowHide, each application's show/hide flags.
#ifndef PDFSETTINGS_CLI_CONFIG_REGISTRY_KEYS_H
#define PDFSETTINGS_CLI_CONFIG_REGISTRY_KEYS_H

namespace pdfcli {

inline constexpr const char* kUserKey = "Software\\Norvane\\PDF Settings";
inline constexpr const char* kAdminKey =
    "SOFTWARE\\Norvane\\PDF Admin Settings";
inline constexpr const char* kShowHide = "ShowHide";

}  // namespace pdfcli

#endif  // PDFSETTINGS_CLI_CONFIG_REGISTRY_KEYS_H
