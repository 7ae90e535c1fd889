/*
 * Defines the static objects in the order their teardown relies on: the detach object, built last,
 * runs ProcessDetach while the error holders and terminate-list objects still exist.
 */
#include "binding/static_objects.h"

#include "binding/detach.h"
#include "binding/method_cache_terminate.h"

namespace KOB_T_NMT {
namespace {

CKOBError gCoreErrors[2];

CKOBSimpleStreamTerminate gSimpleStreamTerminate;
CKOBRewindableStreamTerminate gRewindableStreamTerminate;
CKOBPositionableStreamTerminate gPositionableStreamTerminate;
CPOSObjectTerminate gPOSObjectTerminate;
CPOSValidatorTerminate gPOSValidatorTerminate;

struct DetachAtUnload {
  ~DetachAtUnload() { ProcessDetach(); }
};

// Must stay the last definition of this file.
DetachAtUnload gDetachAtUnload;

}  // namespace

CKOBError& HeldCoreError(int32_t which) noexcept {
  // Any nonzero which selects the second holder, so the index stays inside the array.
  return gCoreErrors[which != 0 ? 1 : 0];
}

}  // namespace KOB_T_NMT
