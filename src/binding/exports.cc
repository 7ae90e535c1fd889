#include "binding/exports.h"

#include "binding/binding_state.h"
#include "binding/bootstrap.h"
#include "binding/errors.h"
#include "binding/own_interfaces.h"
#include "binding/static_objects.h"
#include "binding/terminate_list.h"

namespace KOB_T_NMT {
namespace {

// Gives back what the binding holds. Each step runs even when one before it
// failed, so that a later bootstrap never finds a stale lookup function.
void ReleaseBinding() noexcept {
  BindingState& state = Binding();
  if (state.lookup == nullptr) return;
  TerminateList().TerminateAll();
  HeldCoreError(0) = CKOBError();
  HeldCoreError(1) = CKOBError();
  state.lookup = nullptr;
}

}  // namespace
}  // namespace KOB_T_NMT

int32_t PDFSettingsGetVersion(void) { return PDFSETTINGS_VERSION; }

int32_t PDFSettingsInitialize(KOBLookupProc lookup) {
  if (KOB_T_NMT::Binding().nestingCount++ != 0) return 1;
  try {
    return KOB_T_NMT::Bootstrap(lookup) && KOB_T_NMT::RegisterOwnInterfaces()
               ? 1
               : 0;
  } catch (...) {
    return 0;
  }
}

void PDFSettingsTerminate(void) {
  if (--KOB_T_NMT::Binding().nestingCount != 0) return;
  KOB_T_NMT::UnregisterOwnInterfaces();
  KOB_T_NMT::ReleaseBinding();
}
