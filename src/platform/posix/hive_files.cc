/*
 * Turns a hive into its section name and xdgbase file path.
 */
#include "platform/posix/hive_files.h"

#include "xdgbase/config_bases.h"

namespace platform::posix {

std::string_view HiveName(Hive hive) {
  return hive == Hive::kLocalMachine ? "HKEY_LOCAL_MACHINE"
                                     : "HKEY_CURRENT_USER";
}

std::optional<std::string> HiveFilePath(Hive hive) {
  // True picks the machine's file, false the user's.
  return xdgbase::HiveFileOf(hive == Hive::kLocalMachine).path;
}

}  // namespace platform::posix
