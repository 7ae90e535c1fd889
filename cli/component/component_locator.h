// Finds and loads the settings component for the pdfsettings program.
//
// Places, in order: the path given with --component, the path in the
// environment variable PDFSETTINGS_COMPONENT, libpdfsettings.so next to the
// executable (the build tree), and the library folder of the install prefix
// relative to the executable (../lib, as the install lays it out). A place
// given explicitly (option or variable) is the only one tried. A path
// without "/" names a file in the current folder (it is never left to the
// dynamic loader's search).
//
// Failure: an explicit empty path (the option or the variable) throws a
// usage error (CommandError, exit 64). LoadComponent answers null and fills
// *error with every place tried, each path once, and why it failed.
#ifndef PDFSETTINGS_CLI_COMPONENT_COMPONENT_LOCATOR_H
#define PDFSETTINGS_CLI_COMPONENT_COMPONENT_LOCATOR_H

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "pdfsettings/component.h"

namespace pdfcli {

struct ComponentPlace {
  std::string path;
  std::string origin;  // "--component", "PDFSETTINGS_COMPONENT", ...
  bool given = false;  // named by the user, so tried even if it looks absent
};

// The places to try, in order; explicitPath is the --component value, if
// the option was given.
std::vector<ComponentPlace> ComponentPlaces(
    const std::optional<std::string>& explicitPath);

std::unique_ptr<pdfhost::Component> LoadComponent(
    const std::optional<std::string>& explicitPath, std::string* error);

}  // namespace pdfcli

#endif  // PDFSETTINGS_CLI_COMPONENT_COMPONENT_LOCATOR_H
