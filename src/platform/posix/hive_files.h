// Where the registry stand-in finds its two hives' files.
//
// HKEY_LOCAL_MACHINE is read from $NORVANE_MACHINE_REGISTRY, or, when that
// is unset or empty, from Norvane/pdfsettings.reg in the machine's
// configuration base (/etc/xdg/Norvane/pdfsettings.reg by default);
// HKEY_CURRENT_USER from $NORVANE_USER_REGISTRY, or Norvane/pdfsettings.reg
// in the user's configuration base (the xdgbase library). A
// variable's value names the file as it is given. When the user has no
// configuration base and the variable is not set, the user's hive has no
// file and holds no keys.
//
// Threads: reads the environment, which must not change meanwhile.
#ifndef PDFSETTINGS_PLATFORM_POSIX_HIVE_FILES_H
#define PDFSETTINGS_PLATFORM_POSIX_HIVE_FILES_H

#include <optional>
#include <string>
#include <string_view>

namespace platform::posix {

enum class Hive { kLocalMachine, kCurrentUser };

// "HKEY_LOCAL_MACHINE" or "HKEY_CURRENT_USER": the name its sections use.
std::string_view HiveName(Hive hive);

// The hive's file, or none.
std::optional<std::string> HiveFilePath(Hive hive);

}  // namespace platform::posix

#endif  // PDFSETTINGS_PLATFORM_POSIX_HIVE_FILES_H
