// The text a registry value holds now, as config set|unset report it
// before they change it (--dry-run, --json): the hive read afresh, the key
// and the value found without regard to ASCII letter case, as the
// registry's names compare.
//
// Failure: none; a hive that cannot be read has no value.
// Threads: main thread only.
#ifndef PDFSETTINGS_CLI_CONFIG_REGISTRY_VALUE_NOW_H
#define PDFSETTINGS_CLI_CONFIG_REGISTRY_VALUE_NOW_H

#include <optional>
#include <string>

#include "config/registry_edit.h"

namespace pdfcli {

struct RegistryValueNow {
  std::optional<std::string> text;  // none: the value is not there
  std::string place;  // the hive's registry file (on Windows its key)
};

// The value that change names, as it is before the change.
RegistryValueNow ReadRegistryValueNow(const RegistryChange& change);

}  // namespace pdfcli

#endif  // PDFSETTINGS_CLI_CONFIG_REGISTRY_VALUE_NOW_H
