// The terminate list: the static objects that hold host resources for the
// whole life of the binding and must give them back at PDFSettingsTerminate
// (Terminate) or forget them at process detach (Abandon).
//
// Each LazyTerminate links itself in at the head of the list when it is
// constructed and unlinks itself when it is destroyed, so the list runs from
// the most recently constructed object to the first. The list head is
// constant-initialised: it is valid before any static object is constructed
// and after every one is destroyed.
//
// Threads: unsynchronised, like all binding state.
// Failure: Initialize answers false (or throws) when an object cannot start;
// Terminate may throw; Abandon makes no host call and never fails.
#ifndef PDFSETTINGS_BINDING_TERMINATE_LIST_H
#define PDFSETTINGS_BINDING_TERMINATE_LIST_H

#include "binding/intrusive_list.h"

namespace KOB_T_NMT {
class LazyTerminate;
}  // namespace KOB_T_NMT

class KOBDLLEParent final : public KOB_T_NMT::no_construct_double_linked_list<
                                KOB_T_NMT::LazyTerminate, KOBDLLEParent> {
 public:
  constexpr KOBDLLEParent() noexcept = default;

  // Initialize on every object from the head. When one answers false or
  // throws, Terminate runs on each object before it, from the head, and the
  // answer is false.
  bool InitializeAll() noexcept;
  // Terminate on every object from the head; an exception from one object is
  // ignored and the others still terminate.
  void TerminateAll() noexcept;
  void AbandonAll() noexcept;
};

namespace KOB_T_NMT {

class LazyTerminate
    : public double_linked_list_element<LazyTerminate, KOBDLLEParent> {
 public:
  LazyTerminate() noexcept;
  LazyTerminate(const LazyTerminate&) = delete;
  LazyTerminate& operator=(const LazyTerminate&) = delete;
  virtual ~LazyTerminate();

  virtual bool Initialize() = 0;
  // Gives back, through host calls, everything the object holds.
  virtual void Terminate() = 0;
  // Forgets everything the object holds, without any host call.
  virtual void Abandon() noexcept = 0;
};

KOBDLLEParent& TerminateList() noexcept;

}  // namespace KOB_T_NMT

#endif  // PDFSETTINGS_BINDING_TERMINATE_LIST_H
