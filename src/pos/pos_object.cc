/*
 * Holds the less frequent paths of the wrapper that owns one host reference: the full method
 * lookup, copy assignment, cloning, comparison, parsing and giving up the reference. Wherever the
 * handle is cleared the methods are cleared with it, so an empty wrapper keeps neither.
 */
#include "pos/pos_object.h"

#include <utility>

#include "binding/errors.h"
#include "binding/host_calls.h"

namespace KOB_T_NMT {

void CPOSObject::TakeMethodsSlowly() {
  try {
    methods_ = GetPOSObjectMethods(handle_);
    if (!methods_) ThrowFrameError(kInvalidContainer);
  } catch (...) {
    // The calling constructor has not finished, so the destructor will not run and the reference
    // must go back here.
    HostReleaseContainer(std::exchange(handle_, nullptr));
    methods_ = {};
    throw;
  }
}

CPOSObject& CPOSObject::operator=(const CPOSObject& other) {
  // If the copy throws, this wrapper is still unchanged; afterwards the copy carries off the old
  // reference.
  CPOSObject copy(other);
  *this = std::move(copy);
  return *this;
}

CPOSObject CPOSObject::Clone() const {
  POSObject copy = handle_ != nullptr ? methods_.Clone()(handle_) : nullptr;
  if (copy == nullptr) ThrowPOSException("CPOSObject::Clone failed");
  return CPOSObject(copy);
}

bool CPOSObject::IsEqual(const CPOSObject& other) const {
  // Two empty wrappers therefore compare unequal.
  if (handle_ == nullptr) return false;
  return methods_.IsEqual()(handle_, other.handle_) != 0;
}

CPOSObject CPOSObject::CreateFromText(const char* text, const char** message,
                                      bool mayFail) {
  statics_ = POSObjectStaticsInterface();
  if (statics_ == nullptr) return CPOSObject();
  POSObject made = statics_->CreateFromText()(text, message);
  if (made != nullptr) return CPOSObject(made);
  if (!mayFail) ThrowPOSException("CreateFromText failed");
  return CPOSObject();
}

POSObject CPOSObject::GiveUp() noexcept {
  // A plain release could destroy the object before its handle reaches the caller.
  if (handle_ != nullptr) HostDecrementWithoutDelete(handle_);
  methods_ = {};
  return std::exchange(handle_, nullptr);
}

void CPOSObject::MakeEmpty() noexcept {
  // The handle is cleared as it is released, so the destructor cannot return the same reference
  // twice.
  HostReleaseContainer(std::exchange(handle_, nullptr));
  methods_ = {};
}

}  // namespace KOB_T_NMT
