// Loading a component library, the operating system's part: dlopen and
// dlsym on Linux, LoadLibraryW and GetProcAddress on Windows. Component
// (pdfsettings/component.h) is written over these alone.
//
// Paths are UTF-8; on Windows they are turned into UTF-16 for the system,
// and "/" is taken as "\".
//
// Failure: OpenLibrary answers null with *error set to the system's reason.
// Threads: any, as the system's own calls.
#ifndef PDFSETTINGS_HOST_LIBRARY_LOADER_H
#define PDFSETTINGS_HOST_LIBRARY_LOADER_H

#include <string>

namespace pdfhost::internal {

// Loads the library at path with all its symbols bound now; null with
// *error set when the system refuses.
void* OpenLibrary(const std::string& path, std::string* error);

// The address of the library's export name; null when it has none.
void* LibrarySymbol(void* library, const char* name);

// Gives back one load of the library.
void CloseLibrary(void* library);

// Whether the library at path is still in the process (loaded once more
// elsewhere, or pinned), asked without loading it.
bool LibraryStillLoaded(const std::string& path);

}  // namespace pdfhost::internal

#endif  // PDFSETTINGS_HOST_LIBRARY_LOADER_H
