/*
 * Wraps the dynamic loader: opening, looking up, closing, and asking whether a library is still
 * resident.
 */
#include "library_loader.h"

#include <dlfcn.h>

namespace pdfhost::internal {

void* OpenLibrary(const std::string& path, std::string* error) {
  void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) {
    // Reading dlerror clears it, so the text is fetched once and kept.
    const char* text = dlerror();
    *error = text != nullptr ? text : "unknown dynamic loader error";
  }
  return library;
}

void* LibrarySymbol(void* library, const char* name) {
  return dlsym(library, name);
}

void CloseLibrary(void* library) { dlclose(library); }

bool LibraryStillLoaded(const std::string& path) {
  // RTLD_NOLOAD loads nothing, but a hit adds a reference, which the dlclose below drops.
  void* still = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
  if (still == nullptr) return false;
  dlclose(still);
  return true;
}

}  // namespace pdfhost::internal
