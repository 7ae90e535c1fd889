// The procedures that do nothing, each of the exact type of the slot it
// fills, and where they go.
//
// From load until their tables are bound, the container interface's Release
// and the error interface's AddRef and Release hold placeholders, so that a
// container or error object released before binding (or after a binding that
// failed half-way) costs no host call. At process detach six release
// procedures are replaced by placeholders, so that static destruction makes
// no host call. The error AddRef placeholder gives back its argument.
//
// Threads: unsynchronised, like all binding state. Failure: none.
#ifndef PDFSETTINGS_BINDING_PLACEHOLDERS_H
#define PDFSETTINGS_BINDING_PLACEHOLDERS_H

#include "pdfsettings/kob_abi.h"

namespace KOB_T_NMT {

void IgnoreContainerRelease(KOBContainer container);
void IgnoreAtomDelete(KOBStringAtom atom);
KOBError IgnoreErrorAddRef(KOBError error);
void IgnoreErrorRelease(KOBError error);
void IgnoreBufferRelease(KOBSharedBuffer buffer);
void IgnoreMemoryFree(void* block);

// Puts the three load placeholders back into those of their slots that hold
// no procedure (a failed LookupInterface stores null over them).
void RestoreLoadPlaceholders() noexcept;

// Replaces container Release, DeleteStringAtom, error AddRef and Release,
// shared-buffer Release and memory Free by their placeholders.
void InstallDetachPlaceholders() noexcept;

}  // namespace KOB_T_NMT

#endif  // PDFSETTINGS_BINDING_PLACEHOLDERS_H
