/*
 * Finds the value that a change names in a freshly read hive; place is filled in before the
 * lookups, so it is there even when text stays none.
 */
#include "config/registry_value_now.h"

#include <memory>

#include "config/registry_name.h"
#include "config/registry_view.h"

namespace pdfcli {

RegistryValueNow ReadRegistryValueNow(const RegistryChange& change) {
  const HiveReading hive = ReadHive(change.machine);
  RegistryValueNow now;
  now.place = hive.source.place;
  if (hive.root == nullptr) return now;
  const std::unique_ptr<RegistryKeyView> key = hive.root->Subkey(change.key);
  if (key == nullptr) return now;
  for (const RegistryValueData& value : key->Values()) {
    // An empty valueName matches the key's default value.
    if (!SameRegistryName(value.name, change.valueName)) continue;
    // The 8-bit calls' text, up to its terminator.
    now.text = value.narrow.substr(0, value.narrow.find('\0'));
    return now;
  }
  return now;
}

}  // namespace pdfcli
