/*
 * Words the origin of the registry file that xdgbase picks for a hive.
 */
#include "config/posix/hive_file.h"

#include "config/posix/xdg_bases.h"
#include "xdgbase/config_bases.h"

namespace pdfcli {

HiveFile HiveFileOf(bool machine) {
  const xdgbase::HiveFile file = xdgbase::HiveFileOf(machine);
  if (file.fromVariable) {
    return {*file.path,
            std::string("env:") + xdgbase::RegistryVariable(machine)};
  }
  const std::string rule = "default:" + RuleText(file.rule);
  // Without a base there is no file, and the rule alone tells why.
  if (!file.path) return {"", rule};
  return {*file.path, rule + "/" + std::string(xdgbase::kRegistryBelowBase)};
}

}  // namespace pdfcli
