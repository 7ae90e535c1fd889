// Writes one value of the registry, or removes it: on Linux by editing the
// hive's registry file (its other lines and comments kept, under the
// folder's lock and with a safe replace), on Windows in the registry.
//
// Failure: throws CommandError (exit 2) with a message that says what
// could not be written and why.
// Threads: main thread only.
#ifndef PDFSETTINGS_CLI_CONFIG_REGISTRY_EDIT_H
#define PDFSETTINGS_CLI_CONFIG_REGISTRY_EDIT_H

#include <optional>
#include <string>

namespace pdfcli {

struct RegistryChange {
  bool machine = false;   // HKEY_LOCAL_MACHINE, else HKEY_CURRENT_USER
  std::string key;        // below the hive, levels separated by "\"
  std::string valueName;  // empty: the key's default value
  std::optional<std::string> text;  // a REG_SZ text; none: remove the value
};

// True when the registry changed; false when a value to remove was not
// there. backup, when given: on Linux the registry file is first kept as
// its numbered backup (files/numbered_backup.h) under the lock, and *backup
// names it (none when there was no file); on Windows it stays empty.
bool ApplyRegistryChange(const RegistryChange& change,
                         std::optional<std::string>* backup = nullptr);

}  // namespace pdfcli

#endif  // PDFSETTINGS_CLI_CONFIG_REGISTRY_EDIT_H
