// How 'pdfsettings config' prints a configuration.
//
// Text: one line per item, its origin, a tab and KEY=VALUE, as git's
// 'config --list --show-origin' prints them:
//   registry.machine, registry.user  the registry file of each hive
//   admin-folder, user-folder        the two settings folders
//   override.APP.NAME                NAME listed as the value for APP
//   show-hide.APP                    0: APP's built-in flags taken away
//   show-hide.APP.PRESET             0 hides PRESET in APP, 1 shows it
// then one line "warning: ..." for each problem.
// JSON: {"registry": [...], "admin_folder", "user_folder", "overrides",
// "show_hide", "warnings"}, each origin as {"kind", "place", "line"}.
//
// Threads: pure functions.
#ifndef PDFSETTINGS_CLI_CONFIG_CONFIG_REPORT_H
#define PDFSETTINGS_CLI_CONFIG_CONFIG_REPORT_H

#include <nlohmann/json.hpp>
#include <ostream>

#include "config/configuration.h"

namespace pdfcli {

void PrintConfiguration(std::ostream& out, const Configuration& config);

nlohmann::ordered_json ConfigurationJson(const Configuration& config);

}  // namespace pdfcli

#endif  // PDFSETTINGS_CLI_CONFIG_CONFIG_REPORT_H
