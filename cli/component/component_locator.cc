#include "component/component_locator.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "component/executable_location.h"
#include "errors/command_error.h"

namespace pdfcli {
namespace {

// Paths are UTF-8 texts here, on every system.
std::filesystem::path FromUtf8(const std::string& path) {
  return std::filesystem::path(std::u8string(path.begin(), path.end()));
}

std::string ToUtf8(const std::filesystem::path& path) {
  std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

// A path the dynamic loader takes as a file, never as a name to search for.
std::string AsFilePath(const std::string& path) {
  return FromUtf8(path).has_parent_path() ? path : "./" + path;
}

// The loader's message without the path, which the caller names once.
std::string WithoutPath(std::string message, const std::string& path) {
  for (const std::string& prefix :
       {"cannot load " + path + ": ", path + ": ", path + " "}) {
    while (message.starts_with(prefix)) message.erase(0, prefix.size());
  }
  return message;
}

// Why the file cannot be a component before the loader is asked, from the
// system's own answer; "" when it is a file worth loading.
std::string StatProblem(const std::string& path) {
  std::error_code error;
  std::filesystem::file_status status =
      std::filesystem::status(FromUtf8(path), error);
  if (error) return error.message();
  if (std::filesystem::is_directory(status)) {
    return "is a folder, not a library";
  }
  return {};
}

}  // namespace

std::vector<ComponentPlace> ComponentPlaces(
    const std::optional<std::string>& explicitPath) {
  if (explicitPath) {
    if (explicitPath->empty()) {
      throw UsageError("--component needs a PATH, not an empty text");
    }
    return {{AsFilePath(*explicitPath), "--component", true}};
  }
  if (const char* fromEnvironment = std::getenv("PDFSETTINGS_COMPONENT")) {
    if (*fromEnvironment == '\0') {
      throw UsageError(
          "PDFSETTINGS_COMPONENT is set but empty; give it the component's "
          "path, or unset it");
    }
    return {{AsFilePath(fromEnvironment), "PDFSETTINGS_COMPONENT", true}};
  }
  std::vector<ComponentPlace> places;
  std::filesystem::path folder = ExecutableFolder();
  if (!folder.empty()) {
    places.push_back(
        {ToUtf8(folder / kComponentFileName), "next to pdfsettings"});
    places.push_back({ToUtf8((folder / ".." / PDFSETTINGS_INSTALL_LIBDIR /
                              kComponentFileName)
                                 .lexically_normal()),
                      "install library folder"});
  }
  return places;
}

std::unique_ptr<pdfhost::Component> LoadComponent(
    const std::optional<std::string>& explicitPath, std::string* error) {
  std::string tried;
  for (const ComponentPlace& place : ComponentPlaces(explicitPath)) {
    std::string why = StatProblem(place.path);
    if (why.empty()) {
      std::string loaderMessage;
      if (auto component =
              pdfhost::Component::Load(place.path, &loaderMessage)) {
        return component;
      }
      why = WithoutPath(loaderMessage, place.path);
    }
    tried += "\n  " + place.path + " (" + place.origin + "): " + why;
  }
  *error = "cannot load the settings component; places tried:" + tried +
           "\nGive its path with --component PATH or the environment "
           "variable PDFSETTINGS_COMPONENT.";
  return nullptr;
}

}  // namespace pdfcli
