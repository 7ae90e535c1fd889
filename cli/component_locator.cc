#include "component_locator.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace pdfcli {
namespace {

constexpr const char* kLibraryName = "libpdfsettings.so";

std::filesystem::path ExecutableFolder() {
  std::error_code error;
  std::filesystem::path self =
      std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return {};
  return self.parent_path();
}

}  // namespace

std::vector<ComponentPlace> ComponentPlaces(const std::string& explicitPath) {
  if (!explicitPath.empty()) return {{explicitPath, "--component", true}};
  if (const char* fromEnvironment = std::getenv("PDFSETTINGS_COMPONENT");
      fromEnvironment != nullptr && *fromEnvironment != '\0') {
    return {{fromEnvironment, "PDFSETTINGS_COMPONENT", true}};
  }
  std::vector<ComponentPlace> places;
  std::filesystem::path folder = ExecutableFolder();
  if (!folder.empty()) {
    places.push_back({(folder / kLibraryName).string(), "next to pdfsettings"});
    places.push_back(
        {(folder / ".." / PDFSETTINGS_INSTALL_LIBDIR / kLibraryName)
             .lexically_normal()
             .string(),
         "install library folder"});
  }
  return places;
}

std::unique_ptr<pdfhost::Component> LoadComponent(
    const std::string& explicitPath, std::string* error) {
  std::string tried;
  for (const ComponentPlace& place : ComponentPlaces(explicitPath)) {
    std::string why;
    std::error_code ignored;
    if (!place.given && !std::filesystem::exists(place.path, ignored)) {
      why = "no such file";
    } else if (auto component = pdfhost::Component::Load(place.path, &why)) {
      return component;
    }
    tried += "\n  " + place.path + " (" + place.origin + "): " + why;
  }
  *error = "cannot load the settings component; places tried:" + tried +
           "\nGive its path with --component PATH or the environment "
           "variable PDFSETTINGS_COMPONENT.";
  return nullptr;
}

}  // namespace pdfcli
