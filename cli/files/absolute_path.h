// Whether a folder given as text names one place whatever folder a program
// runs in. On POSIX: it starts with '/'. On Windows: a drive and its root
// ("C:\presets", "C:/presets"), a share ("\\fileserver\presets",
// "//fileserver/presets") or a path in the system's own syntax
// ("\\?\C:\presets", "\\?\UNC\fileserver\presets", "\\.\..."); "C:presets"
// and "\presets" depend on the current drive or its folder, and are not.
// Threads: pure function.
#ifndef PDFSETTINGS_CLI_FILES_ABSOLUTE_PATH_H
#define PDFSETTINGS_CLI_FILES_ABSOLUTE_PATH_H

#include <string_view>

namespace pdfcli {

bool IsAbsolutePath(std::string_view path);

// The Windows rule, on any system (IsAbsolutePath applies it on Windows).
bool IsAbsoluteWindowsPath(std::string_view path);

}  // namespace pdfcli

#endif  // PDFSETTINGS_CLI_FILES_ABSOLUTE_PATH_H
