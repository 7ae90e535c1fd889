// The component's static objects whose destruction order matters, all in one
// translation unit (static_objects.cc), since C++ fixes the order of
// construction, and so the reverse order of destruction, only within one
// file. In order of definition:
//
//   1. the two held core errors (CKOBError holders, empty at load);
//   2. the five method-cache terminate-list objects: simple stream,
//      rewindable stream, positionable stream, POS object, POS validator,
//      each linking itself at the head of the terminate list, which so runs
//      from the POS validator to the simple stream;
//   3. the detach object, defined last.
//
// Everything else these objects touch (the binding state, the interface
// tables, the caches, the terminate list head) is constant-initialised or has
// no destructor, so it is valid whenever any of them runs.
//
// Being constructed last, the detach object is destroyed first, on both ways
// out of the process: at dlclose and at exit alike the C++ runtime destroys
// the library's static objects in the reverse order of their construction.
// Its destructor is the process-detach step (detach.h); the core-error
// holders and terminate-list objects destroyed after it then make no host
// call. On Windows DllMain has run the step already at DLL_PROCESS_DETACH. A
// destructor attribute would not do: at exit it runs after the static objects.
// Nor would a function-local static made at bootstrap: it misses an unload
// after a bootstrap that failed half-way, which can leave a core error held.
//
// Rule for the rest of the component: a static object whose destructor calls
// the host belongs in this file, before the detach object; elsewhere static
// objects must be trivially destructible.
//
// Threads: unsynchronised, like all binding state.
#ifndef PDFSETTINGS_BINDING_STATIC_OBJECTS_H
#define PDFSETTINGS_BINDING_STATIC_OBJECTS_H

#include <cstdint>

#include "binding/errors.h"

namespace KOB_T_NMT {

// The holder of broker core error 0 or 1 (GetCoreError). Between bootstrap
// and terminate each holds one reference; empty otherwise.
CKOBError& HeldCoreError(int32_t which) noexcept;

}  // namespace KOB_T_NMT

#endif  // PDFSETTINGS_BINDING_STATIC_OBJECTS_H
