// CPOSObject: a value holding one reference to a host POS object, with the
// object's Clone and IsEqual procedures from the POS object method cache.
// The typed wrappers (CPOSNumber, CPOSString, CPOSUnicodeString,
// CPOSBinData, CPOSArray, CPOSDict) derive from it and add no members.
//
// Ownership: a wrapper that is not empty owns exactly one reference; every
// copy takes one of its own (AddRef), destruction gives it back (Release).
// Moving hands the reference over and leaves the source empty. A wrapper
// whose handle is null is empty. Nobody else calls AddRef or Release on POS
// objects: they pass wrappers by value. The methods point into the method
// cache, which PDFSettingsTerminate empties: no wrapper outlives it.
//
// Failure: a handle the host gives as null, or one that AddRef refuses, or
// whose type lacks Clone or IsEqual, raises the CKOBError "invalid
// container"; Clone giving nothing raises the POSException "CPOSObject::Clone
// failed". A wrapper whose making fails leaves no reference behind.
//
// CreateFromText uses a class-wide pointer to the POSObjectStatics table,
// set from its accessor on every call (so it is bound again after the
// broker's unregister count moved).
// Threads: wrappers and the class-wide table pointers are unsynchronised;
// one thread at a time.
#ifndef PDFSETTINGS_POS_POS_OBJECT_H
#define PDFSETTINGS_POS_POS_OBJECT_H

#include <utility>

#include "binding/errors.h"
#include "binding/host_calls.h"
#include "binding/interface_tables.h"
#include "binding/method_tables.h"
#include "pdfsettings/kob_abi.h"

namespace KOB_T_NMT {

class CPOSObject {
 public:
  // Empty.
  CPOSObject() noexcept = default;
  // Takes a handle that a POS procedure returned (without a reference for
  // the caller): AddRef, then the methods of its type.
  // Making, copying and destroying are inline: a read or write makes a
  // wrapper for every value.
  explicit CPOSObject(POSObject handle) : handle_(HostAddRefContainer(handle)) {
    if (handle_ == nullptr) ThrowFrameError(kInvalidContainer);
    methods_.slots = POSObjectCache().RecentMethodTable(handle_);
    if (!methods_) TakeMethodsSlowly();
  }

  CPOSObject(const CPOSObject& other) : methods_(other.methods_) {
    if (other.handle_ == nullptr) {
      methods_ = {};
      return;
    }
    handle_ = HostAddRefContainer(other.handle_);
    if (handle_ == nullptr) ThrowFrameError(kInvalidContainer);
  }
  CPOSObject& operator=(const CPOSObject& other);
  CPOSObject(CPOSObject&& other) noexcept
      : handle_(std::exchange(other.handle_, nullptr)),
        methods_(std::exchange(other.methods_, {})) {}
  CPOSObject& operator=(CPOSObject&& other) noexcept {
    if (this != &other) {
      std::swap(handle_, other.handle_);
      std::swap(methods_, other.methods_);
    }
    return *this;
  }
  ~CPOSObject() { HostReleaseContainer(handle_); }

  // A deep copy, in a wrapper of its own. An empty wrapper cannot be
  // cloned ("CPOSObject::Clone failed").
  CPOSObject Clone() const;
  // True when the host finds both objects equal; an empty wrapper equals
  // nothing.
  bool IsEqual(const CPOSObject& other) const;

  // The object that text describes, in the host's text syntax. When the host
  // cannot read the text, *message (if message is not null) receives the
  // host's explanation, valid until the next CreateFromText; then mayFail
  // gives an empty wrapper and otherwise the POSException "CreateFromText
  // failed" is raised. Without the POSObjectStatics interface the result is
  // empty, whatever mayFail says.
  static CPOSObject CreateFromText(const char* text, const char** message,
                                   bool mayFail);

  POSObject Handle() const noexcept { return handle_; }
  bool IsEmpty() const noexcept { return handle_ == nullptr; }

  // Gives up this wrapper's reference with DecrementWithoutDelete, for a
  // procedure that returns the object without a reference for its caller;
  // returns the handle and leaves the wrapper empty.
  POSObject GiveUp() noexcept;

 protected:
  // Gives the reference back and leaves the wrapper empty (a downcast that
  // may fail and did).
  void MakeEmpty() noexcept;

 private:
  // The methods through the whole cache; when that fails, or the type lacks
  // a method ("invalid container"), the reference goes back and the
  // exception leaves.
  void TakeMethodsSlowly();

  inline static const POSObjectStaticsTable* statics_ = nullptr;

  POSObject handle_ = nullptr;
  POSObjectMethods methods_;
};

}  // namespace KOB_T_NMT

#endif  // PDFSETTINGS_POS_POS_OBJECT_H
