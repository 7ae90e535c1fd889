#include "binding/own_interfaces.h"

#include <array>

#include "binding/binding_state.h"
#include "binding/register_procs.h"
#include "settings/statics_procedures.h"

namespace KOB_T_NMT {
namespace {

// The rows of each interface, in table order.
const std::array<RegistrationRow, 2> kStaticsRows{{
    {"GetDefaultPDFSettingsDirectory",
     "PDFSettingsGetDefaultPDFSettingsDirectoryProc",
     reinterpret_cast<KOBProc>(
         &PDFSettingsImpl::GetDefaultPDFSettingsDirectoryProcedure)},
    {"GetListofPDFSettings", "PDFSettingsGetListofPDFSettingsProc",
     reinterpret_cast<KOBProc>(
         &PDFSettingsImpl::GetListofPDFSettingsProcedure)},
}};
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
