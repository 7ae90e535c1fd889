// The XDG rules of the component's shell-folder stand-in: the user's base
// is $XDG_CONFIG_HOME when it is absolute, else $HOME/.config when HOME is
// absolute; the machine's is the first absolute entry of $XDG_CONFIG_DIRS,
// else /etc/xdg. Trailing "/" are dropped except from "/" itself.
#include <cstdlib>
#include <string>
#include <string_view>

#include "config/shell_folder.h"
#include "values/utf8.h"

namespace pdfcli {
namespace {

constexpr std::string_view kSuffix = "Norvane/Norvane PDF/Settings";
// The component receives the folder in MAX_PATH (260) units with the
// terminator.
constexpr std::size_t kMaxPathUnits = 259;

bool IsAbsolute(std::string_view path) {
  return !path.empty() && path.front() == '/';
}

std::string WithoutTrailingSeparators(std::string_view path) {
  while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
  return std::string(path);
}

std::string_view Environment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

// The base and the rule it follows; an empty base when there is none.
ShellFolder UserBase() {
  ShellFolder base;
  const std::string_view configHome = Environment("XDG_CONFIG_HOME");
  if (IsAbsolute(configHome)) {
    base.path = WithoutTrailingSeparators(configHome);
    base.rule = "$XDG_CONFIG_HOME";
    return base;
  }
  if (!configHome.empty()) {
    base.problems.push_back(
        {"", 0,
         "XDG_CONFIG_HOME is not an absolute path ('" +
             WithReplacements(configHome) +
             "'), so it is ignored; set it to an absolute path or unset it"});
  }
  const std::string_view home = Environment("HOME");
  if (!IsAbsolute(home)) {
    base.problems.push_back({"", 0,
                             home.empty() ? "HOME is not set"
                                          : "HOME is not an absolute path ('" +
                                                WithReplacements(home) + "')"});
    base.problems.back().message +=
        ", so the user's configuration folder, and with it the user's "
        "settings folder, cannot be found; set HOME, or XDG_CONFIG_HOME to "
        "an absolute path, or name the folder in the user's registry file "
        "with 'pdfsettings config set user-folder DIR'";
    return base;
  }
  base.path = WithoutTrailingSeparators(home);
  if (base.path.back() != '/') base.path.push_back('/');
  base.path += ".config";
  base.rule = "$HOME/.config";
  return base;
}

ShellFolder MachineBase() {
  ShellFolder base;
  std::string_view dirs = Environment("XDG_CONFIG_DIRS");
  while (!dirs.empty()) {
    const std::size_t colon = dirs.find(':');
    const std::string_view entry = dirs.substr(0, colon);
    if (IsAbsolute(entry)) {
      base.path = WithoutTrailingSeparators(entry);
      base.rule = "$XDG_CONFIG_DIRS";
      return base;
    }
    if (colon == std::string_view::npos) break;
    dirs.remove_prefix(colon + 1);
  }
  base.path = "/etc/xdg";
  base.rule = "/etc/xdg";
  return base;
}

}  // namespace

ShellFolder ShellSettingsFolder(bool machine) {
  ShellFolder folder = machine ? MachineBase() : UserBase();
  if (folder.path.empty()) return folder;
  const std::optional<std::u16string> units = Utf8ToUtf16(folder.path);
  const char* variable = machine ? "XDG_CONFIG_DIRS" : "HOME/XDG_CONFIG_HOME";
  if (!units || units->size() > kMaxPathUnits) {
    folder.problems.push_back(
        {"", 0,
         std::string("the configuration folder '") +
             WithReplacements(folder.path) + "' (" + folder.rule + ") is " +
             (units ? "longer than 259 characters" : "not valid UTF-8") +
             ", so the component cannot use it; change " + variable});
    folder.path.clear();
    return folder;
  }
  if (folder.path.back() != '/') folder.path.push_back('/');
  folder.path += kSuffix;
  folder.rule += "/" + std::string(kSuffix);
  return folder;
}

}  // namespace pdfcli
