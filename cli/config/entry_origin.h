// Which folder a settings list entry came from, worked out from the
// folders that ReadConfiguration finds: the admin folder is walked first,
// so a path inside both (the same folder twice) is the admin folder's.
//
// Threads: a pure function.
#ifndef PDFSETTINGS_CLI_CONFIG_ENTRY_ORIGIN_H
#define PDFSETTINGS_CLI_CONFIG_ENTRY_ORIGIN_H

#include <string>
#include <string_view>

#include "config/configuration.h"

namespace pdfcli {

// "admin", "user", or "" when the path is in neither folder.
std::string EntryOrigin(const Configuration& config, std::string_view path);

}  // namespace pdfcli

#endif  // PDFSETTINGS_CLI_CONFIG_ENTRY_ORIGIN_H
