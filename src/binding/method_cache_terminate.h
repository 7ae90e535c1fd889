// The terminate-list objects that own the five method-table caches: each
// empties its cache at PDFSettingsTerminate and forgets it at process detach.
//
// The objects themselves are defined in static_objects.cc, in the order that
// puts the POS validator cache at the head of the terminate list.
//
// Threads: unsynchronised, like all binding state. Failure: none; Initialize
// always succeeds.
#ifndef PDFSETTINGS_BINDING_METHOD_CACHE_TERMINATE_H
#define PDFSETTINGS_BINDING_METHOD_CACHE_TERMINATE_H

#include "binding/method_cache.h"
#include "binding/terminate_list.h"

namespace KOB_T_NMT {

class MethodCacheTerminate : public LazyTerminate {
 public:
  explicit MethodCacheTerminate(KOBVTabListGeneric& cache) noexcept
      : cache_(cache) {}

  bool Initialize() override { return true; }
  void Terminate() override { cache_.Terminate(); }
  void Abandon() noexcept override { cache_.Abandon(); }

 private:
  KOBVTabListGeneric& cache_;
};

class CKOBSimpleStreamTerminate final : public MethodCacheTerminate {
 public:
  CKOBSimpleStreamTerminate() noexcept
      : MethodCacheTerminate(SimpleStreamCache()) {}
};

class CKOBRewindableStreamTerminate final : public MethodCacheTerminate {
 public:
  CKOBRewindableStreamTerminate() noexcept
      : MethodCacheTerminate(RewindableStreamCache()) {}
};

class CKOBPositionableStreamTerminate final : public MethodCacheTerminate {
 public:
  CKOBPositionableStreamTerminate() noexcept
      : MethodCacheTerminate(PositionableStreamCache()) {}
};

class CPOSObjectTerminate final : public MethodCacheTerminate {
 public:
  CPOSObjectTerminate() noexcept : MethodCacheTerminate(POSObjectCache()) {}
};

class CPOSValidatorTerminate final : public MethodCacheTerminate {
 public:
  CPOSValidatorTerminate() noexcept
      : MethodCacheTerminate(POSValidatorCache()) {}
};

}  // namespace KOB_T_NMT

#endif  // PDFSETTINGS_BINDING_METHOD_CACHE_TERMINATE_H
