// Process detach: the step that runs when the library leaves the process,
// by dlclose or at exit, without PDFSettingsTerminate having brought the
// binding down.
//
// It abandons every object of the terminate list (their host resources are
// forgotten, not given back) and replaces the six release procedures by
// procedures that do nothing, so that the static objects destroyed after it
// (the held core errors, the terminate-list objects) make no host call: the
// host may already be gone. What the binding held stays with the host.
//
// On Linux the step runs from the destructor of a static object in
// static_objects.cc; on Windows the DLL's DllMain runs it at
// DLL_PROCESS_DETACH (dll_main.cc), before the C runtime destroys the static
// objects, and that destructor then finds it done. Calling it directly
// simulates the unload. Calling it again does nothing more.
//
// Threads: unsynchronised. Failure: none; it makes no host call.
#ifndef PDFSETTINGS_BINDING_DETACH_H
#define PDFSETTINGS_BINDING_DETACH_H

namespace KOB_T_NMT {

void ProcessDetach() noexcept;

}  // namespace KOB_T_NMT

#endif  // PDFSETTINGS_BINDING_DETACH_H
