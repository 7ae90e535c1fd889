/*
 * Forwards to the host's procedures for memory, atoms, containers, errors and shared buffers. Each
 * function fetches its slot once and calls through it only when it is not null. All but HostAlloc
 * and HostNewAtom, which pass their argument on unchecked, also skip a null handle, so destroying
 * an empty wrapper makes no host call.
 */
#include "binding/host_calls.h"

#include "binding/interface_tables.h"

namespace KOB_T_NMT {

void* HostAlloc(std::size_t size) noexcept {
  const auto alloc = CoreMemory().Alloc();
  return alloc != nullptr ? alloc(size) : nullptr;
}

void HostFree(void* block) noexcept {
  const auto free = CoreMemory().Free();
  if (free != nullptr && block != nullptr) free(block);
}

KOBStringAtom HostNewAtom(const char* text) noexcept {
  const auto make = CoreString().NewStringAtom();
  return make != nullptr ? make(text) : nullptr;
}

// An empty slot gives null just as a null atom does, so a null result does not prove that the
// source was empty.
KOBStringAtom HostAddRefAtom(KOBStringAtom atom) noexcept {
  const auto addRef = CoreString().AddRef();
  return addRef != nullptr && atom != nullptr ? addRef(atom) : nullptr;
}

void HostDeleteAtom(KOBStringAtom atom) noexcept {
  const auto remove = CoreString().DeleteStringAtom();
  if (remove != nullptr && atom != nullptr) remove(atom);
}

const char* HostAtomText(KOBStringAtom atom) noexcept {
  const auto text = CoreString().GetCString();
  return text != nullptr && atom != nullptr ? text(atom) : nullptr;
}

KOBContainer HostAddRefContainer(KOBContainer container) noexcept {
  const auto addRef = CoreContainer().AddRef();
  return addRef != nullptr && container != nullptr ? addRef(container)
                                                   : nullptr;
}

void HostReleaseContainer(KOBContainer container) noexcept {
  const auto release = CoreContainer().Release();
  if (release != nullptr && container != nullptr) release(container);
}

void HostDecrementWithoutDelete(KOBContainer container) noexcept {
  const auto decrement = CoreContainer().DecrementWithoutDelete();
  if (decrement != nullptr && container != nullptr) decrement(container);
}

// Unlike the atom and container versions, this gives back the same handle when the slot is empty,
// so a copied CKOBError still refers to its error object.
KOBError HostAddRefError(KOBError error) noexcept {
  const auto addRef = CoreError().AddRef();
  return addRef != nullptr && error != nullptr ? addRef(error) : error;
}

void HostReleaseError(KOBError error) noexcept {
  const auto release = CoreError().Release();
  if (release != nullptr && error != nullptr) release(error);
}

// Uses the table as it stands, because SharedBuffInterface() may throw, and an exception leaving a
// noexcept function ends the process.
void HostReleaseBuffer(KOBSharedBuffer buffer) noexcept {
  const auto release = SharedBuffTableAsBound().Release();
  if (release != nullptr && buffer != nullptr) release(buffer);
}

}  // namespace KOB_T_NMT
