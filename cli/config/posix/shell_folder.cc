// The shell-folder stand-in's rules on Linux: the XDG configuration base
// (xdg_bases.h), which the component must be able to take as UTF-16 of at
// most 259 units, followed by Norvane/Norvane PDF/Settings.
#include "config/shell_folder.h"

#include <optional>
#include <string>

#include "config/posix/xdg_bases.h"
#include "text/utf8.h"

namespace pdfcli {
namespace {

constexpr const char* kSuffix = "Norvane/Norvane PDF/Settings";
// The component receives the folder in MAX_PATH (260) units with the
// terminator.
constexpr std::size_t kMaxPathUnits = 259;

}  // namespace

ShellFolder ShellSettingsFolder(bool machine) {
  XdgBase base = machine ? MachineConfigBase() : UserConfigBase();
  ShellFolder folder{"", base.rule, std::move(base.problems)};
  if (base.path.empty()) return folder;
  const std::optional<std::u16string> units = Utf8ToUtf16(base.path);
  if (!units || units->size() > kMaxPathUnits) {
    folder.problems.push_back(
        {"", 0,
         "the configuration folder '" + WithReplacements(base.path) + "' (" +
             base.rule + ") is " +
             (units ? "longer than 259 characters" : "not valid UTF-8") +
             ", so the component cannot use it; change " +
             (machine ? "XDG_CONFIG_DIRS" : "HOME or XDG_CONFIG_HOME")});
    return folder;
  }
  folder.path = InBase(base.path, kSuffix);
  folder.rule += std::string("/") + kSuffix;
  return folder;
}

}  // namespace pdfcli
