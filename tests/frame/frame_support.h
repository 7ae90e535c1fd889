// Helpers for the tests of the component frame: reading the host's lookup
// log by interface, and lookup functions that wrap the host's to answer
// differently for one procedure.
//
// Each test of this folder runs in a process of its own (the binding state
// is process-global and, by design, partly survives terminate); running the
// program without a filter runs them all in one process and is not
// supported.
//
// Threads: single-threaded, like the host.
#ifndef PDFSETTINGS_TESTS_FRAME_FRAME_SUPPORT_H
#define PDFSETTINGS_TESTS_FRAME_FRAME_SUPPORT_H

#include <string>
#include <vector>

#include "pdfsettings/host.h"
#include "pdfsettings/host_procedures.h"

// The procedure names asked of one component or interface, in order.
inline std::vector<std::string> LookedUp(const std::string& component) {
  std::vector<std::string> names;
  for (const pdfhost::LookupRecord& record : pdfhost::LookupLog()) {
    if (record.component == component) names.push_back(record.name);
  }
  return names;
}

// The components and interfaces asked for, in order, a run of asks of one
// name counted once.
inline std::vector<std::string> InterfacesLookedUp() {
  std::vector<std::string> names;
  for (const pdfhost::LookupRecord& record : pdfhost::LookupLog()) {
    if (names.empty() || names.back() != record.component) {
      names.push_back(record.component);
    }
  }
  return names;
}

// Initialisation registers the component's own interfaces. A frame test that
// watches the broker's rows or its unregister count takes them away first,
// so that only its own registrations remain and terminate moves no count.
inline void UnregisterComponentRows() {
  const pdfhost::BrokerProcs broker;
  broker.UnregisterInterface("PDFSettingsStatics");
  broker.UnregisterInterface("PDFSettingsInterface");
}

#endif  // PDFSETTINGS_TESTS_FRAME_FRAME_SUPPORT_H
