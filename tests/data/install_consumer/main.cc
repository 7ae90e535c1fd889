// A host program of its own: loads the installed component through the
// installed host library, starts it, calls its version export and looks up
// host procedures as the component does, stops it and checks that the host
// holds nothing. Prints "component VERSION" and exits 0 when all went well.
#include <cstdio>
#include <string>

#include "pdfsettings/component.h"
#include "pdfsettings/host.h"
#include "pdfsettings/host_procedures.h"

int main() {
  std::string error;
  auto component = pdfhost::Component::Load(PDFSETTINGS_COMPONENT, &error);
  if (component == nullptr) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  if (!component->Initialize()) {
    std::fprintf(stderr, "PDFSettingsInitialize failed\n");
    return 1;
  }
  const pdfhost::POSNumberProcs numbers;
  const pdfhost::ContainerProcs containers;
  if (!numbers.Complete() || !containers.Complete()) {
    std::fprintf(stderr, "host procedures missing\n");
    return 1;
  }
  POSObject number = numbers.NewPOSNumber(2.5);
  containers.AddRef(number);
  const bool numberKept = numbers.Get(number) == 2.5;
  containers.Release(number);
  std::printf("component %d\n", static_cast<int>(component->Version()));
  component->Terminate();
  const std::string leaks = pdfhost::LeakReport();
  if (!numberKept || !leaks.empty()) {
    std::fprintf(stderr, "host check failed: %s\n", leaks.c_str());
    return 1;
  }
  return 0;
}
