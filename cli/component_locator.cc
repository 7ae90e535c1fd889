#include "component_locator.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "command_error.h"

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

// A path the dynamic loader takes as a file, never as a name to search for.
std::string AsFilePath(const std::string& path) {
  return path.find('/') == std::string::npos ? "./" + path : path;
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
  struct stat status;
  if (stat(path.c_str(), &status) != 0) return std::strerror(errno);
  if (S_ISDIR(status.st_mode)) return "is a folder, not a library";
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
