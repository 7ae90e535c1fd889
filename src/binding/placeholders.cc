/*
 * Fills slots of the interface tables with procedures that do nothing, so that calls through those
 * slots need no test for a bound host. One function fills only empty slots and leaves bound
 * procedures alone; the other overwrites its slots whatever they hold.
 */
#include "binding/placeholders.h"

#include "binding/interface_tables.h"

namespace KOB_T_NMT {
namespace {

template <typename Proc>
KOBProc AsSlot(Proc proc) {
  return reinterpret_cast<KOBProc>(proc);
}

// Naming Proc at the call makes the compiler match the placeholder against the slot's own type
// before the cast to KOBProc hides any difference.
template <typename Proc>
void FillIfEmpty(KOBProc& slot, Proc placeholder) {
  if (slot == nullptr) slot = AsSlot(placeholder);
}

}  // namespace

void IgnoreContainerRelease(KOBContainer) {}
void IgnoreAtomDelete(KOBStringAtom) {}
KOBError IgnoreErrorAddRef(KOBError error) { return error; }
void IgnoreErrorRelease(KOBError) {}
void IgnoreBufferRelease(KOBSharedBuffer) {}
void IgnoreMemoryFree(void*) {}

void RestoreLoadPlaceholders() noexcept {
  FillIfEmpty<KOBReleaseContainerProc>(
      CoreContainer().slots[ContainerTable::kRelease], IgnoreContainerRelease);
  FillIfEmpty<KOBErrorAddRefProcV2>(CoreError().slots[ErrorTable::kAddRef],
                                    IgnoreErrorAddRef);
  FillIfEmpty<KOBErrorReleaseProc>(CoreError().slots[ErrorTable::kRelease],
                                   IgnoreErrorRelease);
}

// From here on, releases through these slots do nothing, so references and memory still held are
// not given back.
void InstallDetachPlaceholders() noexcept {
  CoreContainer().slots[ContainerTable::kRelease] =
      AsSlot<KOBReleaseContainerProc>(IgnoreContainerRelease);
  CoreString().slots[StringTable::kDeleteStringAtom] =
      AsSlot<KOBDeleteStringAtomProc>(IgnoreAtomDelete);
  CoreError().slots[ErrorTable::kAddRef] =
      AsSlot<KOBErrorAddRefProcV2>(IgnoreErrorAddRef);
  CoreError().slots[ErrorTable::kRelease] =
      AsSlot<KOBErrorReleaseProc>(IgnoreErrorRelease);
  SharedBuffTableAsBound().slots[SharedBuffTable::kRelease] =
      AsSlot<KOBSharedBuffReleaseProc>(IgnoreBufferRelease);
  CoreMemory().slots[MemoryTable::kFree] =
      AsSlot<KOBMemFreeProc>(IgnoreMemoryFree);
}

}  // namespace KOB_T_NMT
