// The component's three exports: the only symbols the shared library makes
// visible (plain C linkage, undecorated names; the version script, or on
// Windows the .def file, leaves out everything else).
//
// PDFSettingsGetVersion answers PDFSETTINGS_VERSION at any time.
// PDFSettingsInitialize counts nested calls: only the call that finds the
// count at 0 bootstraps and registers the component's interfaces; every
// other call answers 1 at once, also after a first call that failed. A
// failure (0) undoes nothing: the matching PDFSettingsTerminate cleans up.
// The PDFSettingsTerminate that brings the count back to 0 unregisters the
// component's interfaces, empties the terminate list and the held core
// errors and forgets the lookup function; the bound tables stay, and are
// bound again only where the broker's unregister count moved.
//
// Failure: no exception leaves an export. Threads: unsynchronised; the host
// must not call them concurrently.
#ifndef PDFSETTINGS_BINDING_EXPORTS_H
#define PDFSETTINGS_BINDING_EXPORTS_H

#include <cstdint>

#include "pdfsettings/kob_abi.h"
#include "platform/library_export.h"

extern "C" {
PDFSETTINGS_EXPORT int32_t PDFSettingsGetVersion(void);
PDFSETTINGS_EXPORT int32_t PDFSettingsInitialize(KOBLookupProc lookup);
PDFSETTINGS_EXPORT void PDFSettingsTerminate(void);
}

#endif  // PDFSETTINGS_BINDING_EXPORTS_H
