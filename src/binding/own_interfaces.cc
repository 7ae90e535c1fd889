/*
 * Passes a fixed list of names to the unregister procedure kept in the binding state.
 */
#include "binding/own_interfaces.h"

#include "binding/binding_state.h"

namespace KOB_T_NMT {
namespace {

// The loop runs in array order, so the order here is the order of the calls.
constexpr const char* kUnregisteredNames[] = {"PDFSettingsStatics",
                                              "PDFSettingsInterface",
                                              "PDFSettingsVirtualInterface"};

}  // namespace

void UnregisterOwnInterfaces() noexcept {
  const KOBUnregisterInterface unregister = Binding().unregisterInterface;
  if (unregister == nullptr) return;
  for (const char* name : kUnregisteredNames) unregister(name);
}

}  // namespace KOB_T_NMT
