// Calls into the core host interfaces that the rest of the component makes,
// each skipping a slot that holds no procedure (before bootstrap, after a
// failed bootstrap, after process detach) instead of calling through null.
//
// Threads: as the binding state, unsynchronised.
// Failure: these never throw; makers answer null when the slot is empty or
// the host says no. Callers turn null into their own exception.
#ifndef PDFSETTINGS_BINDING_HOST_CALLS_H
#define PDFSETTINGS_BINDING_HOST_CALLS_H

#include <cstddef>

#include "pdfsettings/kob_abi.h"

namespace KOB_T_NMT {

void* HostAlloc(std::size_t size) noexcept;
void HostFree(void* block) noexcept;

KOBStringAtom HostNewAtom(const char* text) noexcept;
KOBStringAtom HostAddRefAtom(KOBStringAtom atom) noexcept;
void HostDeleteAtom(KOBStringAtom atom) noexcept;
const char* HostAtomText(KOBStringAtom atom) noexcept;

KOBContainer HostAddRefContainer(KOBContainer container) noexcept;
void HostReleaseContainer(KOBContainer container) noexcept;
void HostDecrementWithoutDelete(KOBContainer container) noexcept;

KOBError HostAddRefError(KOBError error) noexcept;
void HostReleaseError(KOBError error) noexcept;

// The shared-buffer interface's Release as it stands, without binding it.
void HostReleaseBuffer(KOBSharedBuffer buffer) noexcept;

}  // namespace KOB_T_NMT

#endif  // PDFSETTINGS_BINDING_HOST_CALLS_H
