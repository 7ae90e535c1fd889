/*
 * Loads a component library, resolves its three exports and forwards version, initialize and
 * terminate calls to them. A count of initialize calls lets the destructor make up the outstanding
 * terminate calls before it closes the library.
 */
#include "pdfsettings/component.h"

#include <memory>
#include <string>
#include <utility>

#include "library_loader.h"
#include "pdfsettings/host.h"

namespace pdfhost {

std::unique_ptr<Component> Component::Load(const std::string& path,
                                           std::string* error) {
  std::string why;
  void* handle = internal::OpenLibrary(path, &why);
  if (handle == nullptr) {
    *error = "cannot load " + path + ": " + why;
    return nullptr;
  }
  // From here the component owns the handle, so the early return for a missing export also closes
  // the library.
  std::unique_ptr<Component> component(new Component(handle, path));
  struct Export {
    const char* name;
    void** slot;
  };
  const Export exports[] = {
      {"PDFSettingsGetVersion",
       reinterpret_cast<void**>(&component->getVersion_)},
      {"PDFSettingsInitialize",
       reinterpret_cast<void**>(&component->initialize_)},
      {"PDFSettingsTerminate",
       reinterpret_cast<void**>(&component->terminate_)},
  };
  for (const Export& e : exports) {
    *e.slot = internal::LibrarySymbol(handle, e.name);
    if (*e.slot == nullptr) {
      *error = path + " does not export " + e.name;
      return nullptr;
    }
  }
  return component;
}

Component::Component(void* handle, std::string path)
    : handle_(handle), path_(std::move(path)) {}

Component::~Component() {
  if (handle_ == nullptr) return;
  // Still null when loading stopped before this export was resolved. Terminate lowers the count
  // itself, which ends the loop.
  if (terminate_ != nullptr) {
    while (initialized_ > 0) Terminate();
  }
  internal::CloseLibrary(handle_);
}

int32_t Component::Version() const {
  return handle_ != nullptr ? getVersion_() : 0;
}

bool Component::Initialize() {
  if (handle_ == nullptr) return false;
  // The component counts every call, also one that fails, and expects a
  // Terminate for each.
  ++initialized_;
  return initialize_(Lookup()) == 1;
}

void Component::Terminate() {
  if (handle_ == nullptr) return;
  --initialized_;
  terminate_();
}

bool Component::UnloadWithoutTerminate() {
  if (handle_ == nullptr) return true;
  internal::CloseLibrary(handle_);
  // A null handle turns the destructor and the other calls into no-ops; the resolved procedures
  // belong to the closed library and must not be called. The answer is false when the library is
  // still loaded after the close.
  handle_ = nullptr;
  initialized_ = 0;
  return !internal::LibraryStillLoaded(path_);
}

}  // namespace pdfhost
