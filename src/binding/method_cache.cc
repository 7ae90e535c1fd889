/*
 * Looks up host methods by name for each container type and keeps the procedures for later calls.
 * A lookup goes from the signature pointer to the list, makes an entry or refreshes a stale one
 * through the set's fetch function, and last puts the entry in the memo that the inline fast path
 * reads. The memo points at listed entries, so it has to be cleared before entries are freed.
 */
#include "binding/method_cache.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <new>

#include "binding/errors.h"
#include "binding/host_calls.h"
#include "binding/interface_tables.h"

namespace KOB_T_NMT {
namespace {

// Procedures() starts at this + 1, so the entry's size has to keep the slots behind it aligned.
static_assert(sizeof(KOBVTabGeneric) % alignof(KOBProc) == 0,
              "procedure slots follow the entry");

// One atom of a GetMethod call, deleted however the call ends.
class CallAtom {
 public:
  explicit CallAtom(const char* text) : atom_(HostNewAtom(text)) {
    // Throwing here means the destructor does not run, so a null atom is never passed to
    // HostDeleteAtom.
    if (atom_ == nullptr) ThrowBadAlloc();
  }
  CallAtom(const CallAtom&) = delete;
  CallAtom& operator=(const CallAtom&) = delete;
  ~CallAtom() { HostDeleteAtom(atom_); }

  KOBStringAtom get() const { return atom_; }

 private:
  KOBStringAtom atom_;
};

}  // namespace

// Makes one set: its name list, a fetch function tied to that list, and its cache. The size
// assertion protects Refresh, whose scratch array has kMaxMethodSetSize slots for every set.
#define PDFSETTINGS_METHOD_SET(Name, LIST)                                   \
  namespace {                                                                \
  constexpr MethodName k##Name##Methods[] = {LIST(PDFSETTINGS_METHOD_NAME)}; \
  static_assert(std::size(k##Name##Methods) <= kMaxMethodSetSize);           \
  int32_t Fetch##Name##Methods(KOBContainer container, int32_t required,     \
                               KOBProc* slots) {                             \
    return FetchMethods(k##Name##Methods, std::size(k##Name##Methods),       \
                        container, required, slots);                         \
  }                                                                          \
  }                                                                          \
  constinit KOBVTabListGeneric g##Name##Cache{std::size(k##Name##Methods),   \
                                              Fetch##Name##Methods};

PDFSETTINGS_METHOD_SET(SimpleStream, KOB_SIMPLE_STREAM_METHODS)
PDFSETTINGS_METHOD_SET(RewindableStream, KOB_REWINDABLE_STREAM_METHODS)
PDFSETTINGS_METHOD_SET(PositionableStream, KOB_POSITIONABLE_STREAM_METHODS)
PDFSETTINGS_METHOD_SET(POSObject, POS_OBJECT_METHODS)
PDFSETTINGS_METHOD_SET(POSValidator, POS_VALIDATOR_METHODS)

#undef PDFSETTINGS_METHOD_SET

int32_t FetchMethods(const MethodName* methods, std::size_t count,
                     KOBContainer container, int32_t required, KOBProc* slots) {
  const auto getMethod = CoreContainer().GetMethod();
  for (std::size_t i = 0; i < count; ++i) {
    KOBProc proc = nullptr;
    {
      // The inner scope deletes both atoms before the result is looked at, and also when
      // CheckHostError raises.
      const CallAtom typeName(methods[i].typeName);
      const CallAtom method(methods[i].method);
      // Without a GetMethod procedure proc stays null, so a required method counts as missing.
      if (getMethod != nullptr) {
        CheckHostError(getMethod(&proc, container, method.get(), typeName.get(),
                                 required == 0 ? 1 : 0));
      }
    }
    slots[i] = proc;
    if (required != 0 && proc == nullptr) return 0;
  }
  return 1;
}

const KOBProc* KOBVTabListGeneric::GetMethodTableSlowly(
    KOBContainer container) {
  if (container == nullptr) ThrowFrameError(kCouldntGetSignature);
  const char* signature = ContainerSignature(container);
  if (signature == nullptr) ThrowFrameError(kCouldntGetSignature);
  KOBVTabGeneric* entry = Find(signature);
  if (entry == nullptr) {
    entry = NewEntry(container, signature);
  } else if (entry->unregisterCount != CurrentUnregisterCount()) {
    Refresh(*entry, container, signature);
  }
  // Two types may share a slot: signatures at 0x1000 and 0x1200 both give slot 0 (64 & 7 and 72 &
  // 7). The later one replaces the earlier, which is then found through the list.
  recent_[RecentSlot(signature)] = entry;
  // An entry that is not ok stays cached too, so a type lacking a method is not fetched again
  // until the unregister count moves.
  return entry->ok ? entry->Procedures() : nullptr;
}

void KOBVTabListGeneric::Terminate() noexcept {
  std::fill(std::begin(recent_), std::end(recent_), nullptr);
  while (KOBVTabGeneric* entry = First()) {
    HostDeleteAtom(entry->signatureAtom);
    // Unlinking comes before freeing because the links lie in the entry's own block.
    Remove(entry);
    HostFree(entry);
  }
}

void KOBVTabListGeneric::Abandon() noexcept {
  std::fill(std::begin(recent_), std::end(recent_), nullptr);
  Forget();
}

KOBVTabGeneric* KOBVTabListGeneric::Find(const char* signature) const noexcept {
  for (KOBVTabGeneric* entry = First(); entry != nullptr;
       entry = entry->Next()) {
    if (entry->signatureText == signature) return entry;
  }
  return nullptr;
}

KOBVTabGeneric* KOBVTabListGeneric::NewEntry(KOBContainer container,
                                             const char* signature) {
  void* block =
      HostAlloc(sizeof(KOBVTabGeneric) + methodCount_ * sizeof(KOBProc));
  if (block == nullptr) ThrowBadAlloc();
  auto* entry = new (block) KOBVTabGeneric;
  // The entry joins the list only after a successful fetch; until then no list owns the block, so
  // a failure frees it here.
  try {
    Refresh(*entry, container, signature);
  } catch (...) {
    HostFree(block);
    throw;
  }
  PushFront(entry);
  return entry;
}

// The methods are fetched into scratch slots and the entry changes only when
// the fetch went through, so that a failure never leaves an entry marked as
// fetched at the current count.
void KOBVTabListGeneric::Refresh(KOBVTabGeneric& entry, KOBContainer container,
                                 const char* signature) {
  // Read before the fetch: if the count moves meanwhile, the entry keeps the older value and is
  // fetched again on its next use.
  const int32_t count = CurrentUnregisterCount();
  KOBStringAtom atom = HostNewAtom(signature);
  if (atom == nullptr) ThrowBadAlloc();
  KOBProc fetched[kMaxMethodSetSize] = {};
  int32_t ok = 0;
  try {
    ok = fetchMethods_(container, 1, fetched);
  } catch (...) {
    HostDeleteAtom(atom);
    throw;
  }
  // The new atom was made before the old one goes, so an entry being refreshed keeps its signature
  // referenced throughout.
  HostDeleteAtom(entry.signatureAtom);
  entry.signatureAtom = atom;
  entry.signatureText = HostAtomText(atom);
  entry.unregisterCount = count;
  entry.ok = ok != 0;
  std::memcpy(entry.Procedures(), fetched, methodCount_ * sizeof(KOBProc));
}

}  // namespace KOB_T_NMT
