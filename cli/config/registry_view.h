// The registry as the configuration reads it: one hive's keys and values,
// each with the place it came from, whatever stands behind them (on Linux
// the registry file that the component's registry stand-in reads, on
// Windows the registry itself).
//
// Names compare without regard to ASCII letter case, as the registry's do;
// subkeys and values come in enumeration order, a key's default value among
// the values with an empty name. Data comes in the two forms the
// component's registry calls give: the wide calls' bytes (texts as
// UTF-16LE) and the 8-bit calls' bytes (texts as UTF-8 with their
// terminator).
//
// Ownership: a view owns what it reads; a subkey view may share it.
// Failure: problems while a hive is read are in HiveReading::problems; the
// views themselves throw only std::bad_alloc.
// Threads: main thread only.
#ifndef PDFSETTINGS_CLI_CONFIG_REGISTRY_VIEW_H
#define PDFSETTINGS_CLI_CONFIG_REGISTRY_VIEW_H

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "config/configuration.h"

namespace pdfcli {

inline constexpr std::uint32_t kRegSz = 1;

struct RegistryValueData {
  std::string name;  // UTF-8; empty for the default value
  std::uint32_t type = 0;
  std::string wide;    // as the wide calls give it
  std::string narrow;  // as the 8-bit calls give it
  Origin origin;
};

class RegistryKeyView {
 public:
  virtual ~RegistryKeyView() = default;
  // The key below this one at path (levels separated by "\"), or null.
  virtual std::unique_ptr<RegistryKeyView> Subkey(
      const std::string& path) const = 0;
  virtual std::vector<std::string> SubkeyNames() const = 0;
  virtual std::vector<RegistryValueData> Values() const = 0;
};

struct HiveReading {
  RegistrySource source;
  // Null when the component finds no keys in the hive (no file, or one
  // that cannot be read).
  std::unique_ptr<RegistryKeyView> root;
  std::vector<ConfigWarning> problems;
};

// The machine's hive (HKEY_LOCAL_MACHINE) or the user's
// (HKEY_CURRENT_USER), read afresh.
HiveReading ReadHive(bool machine);

}  // namespace pdfcli

#endif  // PDFSETTINGS_CLI_CONFIG_REGISTRY_VIEW_H
