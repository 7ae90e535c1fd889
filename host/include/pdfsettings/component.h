// A component library loaded at run time, as a host PDF library loads it:
// dlopen, or LoadLibraryW on Windows; the three exports found with dlsym or
// GetProcAddress; PDFSettingsInitialize given the host's lookup function.
//
// Ownership: a Component owns its library handle. Destroying it terminates the
// component once for every Initialize not yet matched by a Terminate (a
// failed Initialize too: the component counts it and expects its Terminate),
// then unloads the library. After UnloadWithoutTerminate, Version answers 0
// and Initialize false.
//
// Failure: Load reports why it failed (the system's reason, or the missing
// export) instead of throwing.
#ifndef PDFSETTINGS_HOST_COMPONENT_H
#define PDFSETTINGS_HOST_COMPONENT_H

#include <memory>
#include <string>

#include "pdfsettings/kob_abi.h"

namespace pdfhost {

class Component {
 public:
  // Loads the library at path; null with *error set on failure.
  static std::unique_ptr<Component> Load(const std::string& path,
                                         std::string* error);

  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  ~Component();

  int32_t Version() const;
  // PDFSettingsInitialize with the host's lookup function; true when it
  // answered 1. Either way one Terminate is owed.
  bool Initialize();
  void Terminate();

  // Unloads without terminating (the library's own unload step runs).
  // Returns true when the library really left the process.
  bool UnloadWithoutTerminate();

  const std::string& path() const { return path_; }

 private:
  Component(void* handle, std::string path);

  void* handle_;
  std::string path_;
  int initialized_ = 0;
  PDFSettingsGetVersionProc getVersion_ = nullptr;
  PDFSettingsInitializeProc initialize_ = nullptr;
  PDFSettingsTerminateProc terminate_ = nullptr;
};

}  // namespace pdfhost

#endif  // PDFSETTINGS_HOST_COMPONENT_H
