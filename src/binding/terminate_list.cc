/*
 * Keeps one list of LazyTerminate objects and walks it from the head to start, terminate or
 * abandon them. Constructors and destructors maintain the links, so a walk meets just the objects
 * alive at that time.
 */
#include "binding/terminate_list.h"

namespace KOB_T_NMT {
namespace {

constinit KOBDLLEParent gTerminateList;

// The object until is itself left out; null runs to the end of the list.
void TerminateEach(LazyTerminate* from, const LazyTerminate* until) noexcept {
  for (LazyTerminate* object = from; object != until; object = object->Next()) {
    try {
      object->Terminate();
    } catch (...) {
    }
  }
}

}  // namespace

KOBDLLEParent& TerminateList() noexcept { return gTerminateList; }

LazyTerminate::LazyTerminate() noexcept { gTerminateList.PushFront(this); }

LazyTerminate::~LazyTerminate() { gTerminateList.Remove(this); }

}  // namespace KOB_T_NMT

using KOB_T_NMT::LazyTerminate;

bool KOBDLLEParent::InitializeAll() noexcept {
  for (LazyTerminate* object = First(); object != nullptr;
       object = object->Next()) {
    bool started = false;
    try {
      started = object->Initialize();
    } catch (...) {
    }
    if (!started) {
      // If the third object fails, the first and second are terminated in that order and the third
      // is not.
      KOB_T_NMT::TerminateEach(First(), object);
      return false;
    }
  }
  return true;
}

void KOBDLLEParent::TerminateAll() noexcept {
  KOB_T_NMT::TerminateEach(First(), nullptr);
}

void KOBDLLEParent::AbandonAll() noexcept {
  for (LazyTerminate* object = First(); object != nullptr;
       object = object->Next()) {
    object->Abandon();
  }
}
