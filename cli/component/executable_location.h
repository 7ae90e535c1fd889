// Where the running pdfsettings program lies, and the file name the
// component has on this system (libpdfsettings.so on Linux, pdfsettings.dll
// on Windows): the one part of finding the component that differs by
// system. Implemented in posix/ and win32/.
//
// Failure: ExecutableFolder answers an empty path when the system does not
// tell. Threads: any.
#ifndef PDFSETTINGS_CLI_COMPONENT_EXECUTABLE_LOCATION_H
#define PDFSETTINGS_CLI_COMPONENT_EXECUTABLE_LOCATION_H

#include <filesystem>

namespace pdfcli {

extern const char kComponentFileName[];

std::filesystem::path ExecutableFolder();

}  // namespace pdfcli

#endif  // PDFSETTINGS_CLI_COMPONENT_EXECUTABLE_LOCATION_H
