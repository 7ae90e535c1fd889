#include "binding/own_interfaces.h"

#include <array>

#include "binding/binding_state.h"
#include "binding/register_procs.h"

namespace KOB_T_NMT {
namespace {

// The rows of each interface, in table order.
constexpr std::array<RegistrationRow, 0> kStaticsRows{};
constexpr std::array<RegistrationRow, 0> kInterfaceRows{};

constexpr const char* kUnregisteredNames[] = {"PDFSettingsStatics",
                                              "PDFSettingsInterface",
                                              "PDFSettingsVirtualInterface"};

}  // namespace

bool RegisterOwnInterfaces() noexcept {
  return RegisterProcs("PDFSettingsStatics", kStaticsRows.data(),
                       kStaticsRows.size()) &&
         RegisterProcs("PDFSettingsInterface", kInterfaceRows.data(),
                       kInterfaceRows.size());
}

void UnregisterOwnInterfaces() noexcept {
  const KOBUnregisterInterface unregister = Binding().unregisterInterface;
  if (unregister == nullptr) return;
  for (const char* name : kUnregisteredNames) unregister(name);
}

}  // namespace KOB_T_NMT
