// TKOBContainerBase<Handle, Methods>: a holder of one reference to a host
// container and of the method table of the container's type, fetched from
// one method-set cache.
//
// Ownership: the holder owns exactly one reference, taken with AddRef when it
// is made and given back with Release when it is destroyed. It is neither
// copyable nor movable: it lives where it was made, for one piece of work.
// The methods point into the method cache, which PDFSettingsTerminate
// empties: no holder outlives it.
//
// Failure: a null handle, or one that AddRef refuses, raises the CKOBError
// "invalid container"; so does a type that lacks a method of the set, after
// the reference was given back. A holder whose making fails keeps nothing.
// Threads: unsynchronised, like every holder of host objects.
#ifndef PDFSETTINGS_POS_KOB_CONTAINER_BASE_H
#define PDFSETTINGS_POS_KOB_CONTAINER_BASE_H

#include "binding/errors.h"
#include "binding/host_calls.h"
#include "pdfsettings/kob_abi.h"
#include "pos/kob_container_base_generic.h"

namespace KOB_T_NMT {

template <typename Handle, typename Methods>
class TKOBContainerBase : public KOBContainerBaseGeneric {
 public:
  // The methods of one container type, from its method-set cache.
  using FetchMethods = Methods (*)(KOBContainer container);

  TKOBContainerBase(const TKOBContainerBase&) = delete;
  TKOBContainerBase& operator=(const TKOBContainerBase&) = delete;

  Handle GetHandle() const noexcept { return handle_; }

 protected:
  // Takes a handle that a host procedure returned (without a reference for
  // the caller).
  TKOBContainerBase(Handle made, FetchMethods fetch)
      : handle_(HostAddRefContainer(made)) {
    if (handle_ == nullptr) ThrowFrameError(kInvalidContainer);
    try {
      methods_ = fetch(handle_);
      if (!methods_) ThrowFrameError(kInvalidContainer);
    } catch (...) {
      HostReleaseContainer(handle_);
      throw;
    }
  }
  ~TKOBContainerBase() { HostReleaseContainer(handle_); }

  const Methods& GetMethods() const noexcept { return methods_; }

 private:
  Handle handle_ = nullptr;
  Methods methods_;
};

}  // namespace KOB_T_NMT

#endif  // PDFSETTINGS_POS_KOB_CONTAINER_BASE_H
