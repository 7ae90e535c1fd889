// What the settings component will use from the registry and the shell
// folders, and where each item came from: the configuration that
// 'pdfsettings config' shows and that 'list', 'folder' and 'new' warn
// about.
//
// ReadConfiguration reads the two hives as the component does (on Linux
// the registry files, on Windows the registry) and works out, by the
// component's own rules, the admin folder, the user folder, every
// application's name overrides and every application's show/hide flags.
// Nothing is cached: every call reads afresh, as the component does. It
// never creates a folder and never writes anything.
//
// Failure: problems are warnings in the result, never exceptions; only
// std::bad_alloc is thrown.
// Threads: reads the environment and the registry; main thread only.
#ifndef PDFSETTINGS_CLI_CONFIG_CONFIGURATION_H
#define PDFSETTINGS_CLI_CONFIG_CONFIGURATION_H

#include <optional>
#include <string>
#include <vector>

namespace pdfcli {

// Where an item came from: a line of a registry file, a registry key (on
// Windows, where there are no lines), or a default of the program's rules.
struct Origin {
  enum class Kind { kFile, kRegistry, kDefault };
  Kind kind = Kind::kDefault;
  std::string place;  // the file, the key, or what the default follows
  int line = 0;       // in a file; 0 when not known

  // "file:PATH:LINE", "registry:KEY" or "default:RULE", as git's
  // --show-origin prints an origin.
  std::string Text() const;
};

struct ConfigWarning {
  std::string file;  // the file or key the problem is in; may be empty
  int line = 0;      // 0: not about one line
  std::string message;

  // "FILE:LINE: MESSAGE", "FILE: MESSAGE" or "MESSAGE".
  std::string Text() const;
};

// One hive's source: on Linux its registry file, on Windows its key.
struct RegistrySource {
  std::string hive;  // "machine" or "user"
  std::string place;
  // Why this file: "$NORVANE_USER_REGISTRY", "$XDG_CONFIG_HOME", ...
  std::string chosenBy;
  bool exists = false;
};

struct FolderSetting {
  std::string path;  // empty when it cannot be found
  Origin origin;
  // Whether the folder is there. A default folder that is not there yet is
  // the normal state of a fresh machine, and no warning; a folder that the
  // registry names and that is not there is one.
  bool exists = false;
};

// A name override: in application's list, the file named name is listed
// as newName and read-only.
struct NameOverride {
  std::string application;
  std::string name;
  std::string newName;
  Origin origin;
};

// A show/hide flag of the registry. Without preset it is the application's
// default value "0", which takes away every built-in flag of the
// application; with one, the preset gets flag 0 (hide) or 1 (show).
struct ShowHideFlag {
  std::string application;
  std::optional<std::string> preset;
  int flag = 0;
  Origin origin;
};

struct Configuration {
  std::vector<RegistrySource> sources;
  FolderSetting adminFolder;
  FolderSetting userFolder;
  std::vector<NameOverride> overrides;
  std::vector<ShowHideFlag> showHide;
  std::vector<ConfigWarning> warnings;
};

Configuration ReadConfiguration();

}  // namespace pdfcli

#endif  // PDFSETTINGS_CLI_CONFIG_CONFIGURATION_H
