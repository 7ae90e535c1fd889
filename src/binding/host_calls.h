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

#include "binding/interface_tables.h"
#include "pdfsettings/kob_abi.h"

namespace KOB_T_NMT {

// Inline: every wrapper made, copied or destroyed makes one of these calls.
inline void* HostAlloc(std::size_t size) noexcept {
  const auto alloc = CoreMemory().Alloc();
  return alloc != nullptr ? alloc(size) : nullptr;
}

inline void HostFree(void* block) noexcept {
  const auto free = CoreMemory().Free();
  if (free != nullptr && block != nullptr) free(block);
}

inline KOBStringAtom HostNewAtom(const char* text) noexcept {
  const auto make = CoreString().NewStringAtom();
  return make != nullptr ? make(text) : nullptr;
}

inline KOBStringAtom HostAddRefAtom(KOBStringAtom atom) noexcept {
  const auto addRef = CoreString().AddRef();
  return addRef != nullptr && atom != nullptr ? addRef(atom) : nullptr;
}

inline void HostDeleteAtom(KOBStringAtom atom) noexcept {
  const auto remove = CoreString().DeleteStringAtom();
  if (remove != nullptr && atom != nullptr) remove(atom);
}

inline const char* HostAtomText(KOBStringAtom atom) noexcept {
  const auto text = CoreString().GetCString();
  return text != nullptr && atom != nullptr ? text(atom) : nullptr;
}

inline KOBContainer HostAddRefContainer(KOBContainer container) noexcept {
  const auto addRef = CoreContainer().AddRef();
  return addRef != nullptr && container != nullptr ? addRef(container)
                                                   : nullptr;
}

inline void HostReleaseContainer(KOBContainer container) noexcept {
  const auto release = CoreContainer().Release();
  if (release != nullptr && container != nullptr) release(container);
}

inline void HostDecrementWithoutDelete(KOBContainer container) noexcept {
  const auto decrement = CoreContainer().DecrementWithoutDelete();
  if (decrement != nullptr && container != nullptr) decrement(container);
}

inline KOBError HostAddRefError(KOBError error) noexcept {
  const auto addRef = CoreError().AddRef();
  return addRef != nullptr && error != nullptr ? addRef(error) : error;
}

inline void HostReleaseError(KOBError error) noexcept {
  const auto release = CoreError().Release();
  if (release != nullptr && error != nullptr) release(error);
}

inline void HostReleaseBuffer(KOBSharedBuffer buffer) noexcept {
  const auto release = SharedBuffTableAsBound().Release();
  if (release != nullptr && buffer != nullptr) release(buffer);
}

}  // namespace KOB_T_NMT

#endif  // PDFSETTINGS_BINDING_HOST_CALLS_H
