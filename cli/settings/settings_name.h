// The NAME that `new` makes a settings file of: checked, and with an exact
// ".joboptions" suffix taken off, as the settings list takes it off a file
// name (so that `new "x.joboptions"` makes x.joboptions, not
// x.joboptions.joboptions).
//
// Refused: an empty name, one of blanks only, a name with "/" (on Windows
// also "\"), "." and "..", text that is not UTF-8, control characters (C0,
// DEL, C1), and a name whose file name (with the suffix) is longer than a
// folder allows (255 bytes; on Windows 255 UTF-16 units). On Windows also
// what its file names cannot be (settings/windows_file_name.h).
//
// Failure: throws Failure (exit 2) saying what is wrong and what to do.
// Threads: pure function.
#ifndef PDFSETTINGS_CLI_SETTINGS_SETTINGS_NAME_H
#define PDFSETTINGS_CLI_SETTINGS_SETTINGS_NAME_H

#include <string>
#include <string_view>

namespace pdfcli {

inline constexpr std::string_view kSettingsSuffix = ".joboptions";

// The name without the suffix.
std::string CheckedSettingsName(const std::string& name);

// The path of the new settings file that `new NAME` and `edit --new NAME`
// make in folder (not empty): folder, one separator unless it ends in one,
// the checked name and the suffix. On Windows every "/" of the folder
// becomes "\\", as the paths the system itself gives are written.
std::string NewSettingsPath(std::string folder, const std::string& name);

}  // namespace pdfcli

#endif  // PDFSETTINGS_CLI_SETTINGS_SETTINGS_NAME_H
