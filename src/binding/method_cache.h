// The caches behind method_tables.h: one KOBVTabListGeneric per method set of
// host objects, holding one KOBVTabGeneric entry per container type
// signature.
//
// An entry is found again by the identity of the signature text pointer
// (container signatures are atom texts, so one type has one pointer), and is
// fetched again when the broker's unregister count moved since it was
// fetched. A fetch that fails leaves the cache as it was: a new entry is not
// added, an old one keeps its procedures and is fetched again on next use.
//
// Ownership: an entry lives in broker memory (Alloc and Free) and owns one
// reference to its signature atom. The caches are constant-initialised and
// have no destructor; Terminate deletes every entry through host calls,
// Abandon forgets them without any host call (at process detach).
//
// Threads: unsynchronised, like all binding state.
// Failure: see method_tables.h.
#ifndef PDFSETTINGS_BINDING_METHOD_CACHE_H
#define PDFSETTINGS_BINDING_METHOD_CACHE_H

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "binding/interface_tables.h"
#include "binding/intrusive_list.h"
#include "binding/lookup_interface.h"
#include "pdfsettings/kob_abi.h"

namespace KOB_T_NMT {

class KOBVTabListGeneric;

// The signature text of a container: the pointer after the type-name text at
// the primary-instance offset. The container must not be null.
inline const char* ContainerSignature(KOBContainer container) noexcept {
  const char* signature = nullptr;
  std::memcpy(&signature,
              reinterpret_cast<const unsigned char*>(container) +
                  PrimaryInstanceOffset() + sizeof(const char*),
              sizeof signature);
  return signature;
}

// Gets every method of one set for a container into slots; answers non-zero
// when all were obtained. With required set, stops at the first missing one.
using FetchMethodsProc = int32_t (*)(KOBContainer container, int32_t required,
                                     KOBProc* slots);

// One cache entry, followed in its block by one procedure slot per method of
// its set.
struct KOBVTabGeneric
    : double_linked_list_element<KOBVTabGeneric, KOBVTabListGeneric> {
  KOBStringAtom signatureAtom = nullptr;
  const char* signatureText = nullptr;
  int32_t unregisterCount = 0;
  bool ok = false;

  KOBProc* Procedures() noexcept {
    return reinterpret_cast<KOBProc*>(this + 1);
  }
};

class KOBVTabListGeneric final
    : public no_construct_double_linked_list<KOBVTabGeneric,
                                             KOBVTabListGeneric> {
 public:
  constexpr KOBVTabListGeneric(std::size_t methodCount,
                               FetchMethodsProc fetchMethods) noexcept
      : methodCount_(methodCount), fetchMethods_(fetchMethods) {}

  // The procedures of the container's type, or null when the type lacks a
  // method of the set. The common case, a type met recently at the same
  // unregister count, is one pointer comparison in a small memo in front of
  // the list.
  const KOBProc* GetMethodTable(KOBContainer container) {
    const KOBProc* recent = RecentMethodTable(container);
    return recent != nullptr ? recent : GetMethodTableSlowly(container);
  }
  // The memo alone: the procedures when the container's type was met
  // recently at the current unregister count and has every method, else
  // null (then GetMethodTable decides).
  const KOBProc* RecentMethodTable(KOBContainer container) const noexcept {
    if (container == nullptr) return nullptr;
    const char* signature = ContainerSignature(container);
    KOBVTabGeneric* entry = recent_[RecentSlot(signature)];
    if (entry != nullptr && entry->signatureText == signature &&
        signature != nullptr && entry->ok &&
        entry->unregisterCount == CurrentUnregisterCount()) {
      return entry->Procedures();
    }
    return nullptr;
  }

  // Deletes every entry: DeleteStringAtom on its atom, unlink, Free.
  void Terminate() noexcept;
  // Forgets every entry without a host call.
  void Abandon() noexcept;

 private:
  static constexpr std::size_t kRecentSlots = 8;
  // Signatures are atom texts, which lie at least 64 bytes apart.
  static std::size_t RecentSlot(const char* signature) noexcept {
    return (reinterpret_cast<std::uintptr_t>(signature) >> 6) &
           (kRecentSlots - 1);
  }

  // The search of the list, with the refresh and the new entry.
  const KOBProc* GetMethodTableSlowly(KOBContainer container);
  KOBVTabGeneric* Find(const char* signature) const noexcept;
  KOBVTabGeneric* NewEntry(KOBContainer container, const char* signature);
  void Refresh(KOBVTabGeneric& entry, KOBContainer container,
               const char* signature);

  std::size_t methodCount_;
  FetchMethodsProc fetchMethods_;
  // Entries found or made lately, by RecentSlot of their signature; each
  // is also in the list.
  KOBVTabGeneric* recent_[kRecentSlots] = {};
};

// The largest method set; bounds the scratch space of a fetch.
inline constexpr std::size_t kMaxMethodSetSize = 3;

// FetchMethods for one method list, from its first method: two atoms (type
// name, method name), GetMethod with the optional flag !required, both atoms
// deleted. An error object from GetMethod is raised; an atom that cannot be
// made raises std::bad_alloc.
int32_t FetchMethods(const MethodName* methods, std::size_t count,
                     KOBContainer container, int32_t required, KOBProc* slots);

// The five caches, constant-initialised in method_cache.cc.
extern KOBVTabListGeneric gSimpleStreamCache;
extern KOBVTabListGeneric gRewindableStreamCache;
extern KOBVTabListGeneric gPositionableStreamCache;
extern KOBVTabListGeneric gPOSObjectCache;
extern KOBVTabListGeneric gPOSValidatorCache;

inline KOBVTabListGeneric& SimpleStreamCache() noexcept {
  return gSimpleStreamCache;
}
inline KOBVTabListGeneric& RewindableStreamCache() noexcept {
  return gRewindableStreamCache;
}
inline KOBVTabListGeneric& PositionableStreamCache() noexcept {
  return gPositionableStreamCache;
}
inline KOBVTabListGeneric& POSObjectCache() noexcept { return gPOSObjectCache; }
inline KOBVTabListGeneric& POSValidatorCache() noexcept {
  return gPOSValidatorCache;
}

}  // namespace KOB_T_NMT

#endif  // PDFSETTINGS_BINDING_METHOD_CACHE_H
