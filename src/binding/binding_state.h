// The process-global state of the binding to the host, apart from the
// interface tables, the unregister count's address and the container layout
// offset (interface_tables.h), the held core errors
// (static_objects.h) and the terminate list (terminate_list.h).
//
// All of it exists once, is constant-initialised (zero at load, before any
// static object is constructed) and has no destructor, so it is valid at
// every moment of the library's life, unload included.
//
// Threads: read and written without synchronisation, like all binding state.
#ifndef PDFSETTINGS_BINDING_BINDING_STATE_H
#define PDFSETTINGS_BINDING_BINDING_STATE_H

#include <cstdint>

#include "pdfsettings/kob_abi.h"

namespace KOB_T_NMT {

struct BindingState {
  // PDFSettingsInitialize calls not yet matched by PDFSettingsTerminate.
  int32_t nestingCount = 0;
  // Held from bootstrap until terminate.
  KOBLookupProc lookup = nullptr;
  // The broker's five procedures, looked up at bootstrap and kept.
  KOBRegisterProcAddress registerProcAddress = nullptr;
  KOBReportError reportError = nullptr;
  KOBUnregisterInterface unregisterInterface = nullptr;
  KOBGetUnregisterCountAddr getUnregisterCountAddr = nullptr;
  KOBIsMultiThreaded isMultiThreaded = nullptr;
  // Set once the four core interfaces were first bound; never cleared.
  bool bootstrapComplete = false;
};

BindingState& Binding() noexcept;

}  // namespace KOB_T_NMT

#endif  // PDFSETTINGS_BINDING_BINDING_STATE_H
