// Method tables of host objects (streams, POS objects, validators): fetched
// per container type through the container interface's GetMethod and cached
// per type signature text pointer, one cache per method set. The caches are
// emptied at PDFSettingsTerminate and abandoned at process detach.
//
// A view holds a pointer to the cached procedures of one type, or null when
// that type lacks a method of the set; callers turn null into the CKOBError
// "invalid container".
//
// Threads: process-global caches, unsynchronised.
// Failure: a null container, or one without a signature text, raises the
// CKOBError "couldn't get signature"; an atom or entry that cannot be
// allocated raises std::bad_alloc; an error object from GetMethod is raised.
#ifndef PDFSETTINGS_BINDING_METHOD_TABLES_H
#define PDFSETTINGS_BINDING_METHOD_TABLES_H

#include <cstddef>

#include "binding/interface_tables.h"
#include "binding/method_cache.h"
#include "pdfsettings/kob_abi.h"

namespace KOB_T_NMT {

#define PDFSETTINGS_DECLARE_METHOD_VIEW(Name, LIST)                 \
  struct Name {                                                     \
    enum : std::size_t { LIST(PDFSETTINGS_SLOT_INDEX) kSlotCount }; \
    const KOBProc* slots = nullptr;                                 \
    explicit operator bool() const { return slots != nullptr; }     \
    LIST(PDFSETTINGS_SLOT_ACCESSOR)                                 \
  };

PDFSETTINGS_DECLARE_METHOD_VIEW(SimpleStreamMethods, KOB_SIMPLE_STREAM_METHODS)
PDFSETTINGS_DECLARE_METHOD_VIEW(RewindableStreamMethods,
                                KOB_REWINDABLE_STREAM_METHODS)
PDFSETTINGS_DECLARE_METHOD_VIEW(PositionableStreamMethods,
                                KOB_POSITIONABLE_STREAM_METHODS)
PDFSETTINGS_DECLARE_METHOD_VIEW(POSObjectMethods, POS_OBJECT_METHODS)
PDFSETTINGS_DECLARE_METHOD_VIEW(POSValidatorMethods, POS_VALIDATOR_METHODS)

// GetMethodTable on each of the five caches.
inline SimpleStreamMethods GetSimpleStreamMethods(KOBContainer container) {
  return {SimpleStreamCache().GetMethodTable(container)};
}
inline RewindableStreamMethods GetRewindableStreamMethods(
    KOBContainer container) {
  return {RewindableStreamCache().GetMethodTable(container)};
}
inline PositionableStreamMethods GetPositionableStreamMethods(
    KOBContainer container) {
  return {PositionableStreamCache().GetMethodTable(container)};
}
inline POSObjectMethods GetPOSObjectMethods(KOBContainer container) {
  return {POSObjectCache().GetMethodTable(container)};
}
inline POSValidatorMethods GetPOSValidatorMethods(KOBContainer container) {
  return {POSValidatorCache().GetMethodTable(container)};
}

// Number of entries in each cache (for tests of sharing and terminate).
std::size_t SimpleStreamCacheSize();
std::size_t RewindableStreamCacheSize();
std::size_t PositionableStreamCacheSize();
std::size_t POSObjectCacheSize();
std::size_t POSValidatorCacheSize();

}  // namespace KOB_T_NMT

#endif  // PDFSETTINGS_BINDING_METHOD_TABLES_H
