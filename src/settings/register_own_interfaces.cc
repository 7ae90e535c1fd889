// The rows of the component's own interfaces, registered at initialisation
// through the frame's declaration of RegisterOwnInterfaces: the settings
// layer owns its procedure tables, and the frame calls the function without
// knowing them.

#include <array>

#include "binding/own_interfaces.h"
#include "binding/register_procs.h"
#include "settings/settings_procedures.h"
#include "settings/statics_procedures.h"

namespace KOB_T_NMT {
namespace {

// A row names its procedure type by the binary interface's own typedef, so
// the registered text and the procedure's type cannot disagree.
#define PDFSETTINGS_ROW(method, type, proc) \
  RegistrationRow{#method, #type,           \
                  reinterpret_cast<KOBProc>(static_cast<type>(&proc))},
#define PDFSETTINGS_STATICS_ROW(method, type) \
  PDFSETTINGS_ROW(method, type, PDFSettingsImpl::method##Procedure)
#define PDFSETTINGS_INTERFACE_ROW(method, type) \
  PDFSETTINGS_ROW(method, type, PDFSettingsImpl::method)

// The rows of each interface, in table order.
const std::array kStaticsRows{
    PDF_SETTINGS_STATICS_METHODS(PDFSETTINGS_STATICS_ROW)};
const std::array kInterfaceRows{
    PDF_SETTINGS_INTERFACE_METHODS(PDFSETTINGS_INTERFACE_ROW)};

#undef PDFSETTINGS_INTERFACE_ROW
#undef PDFSETTINGS_STATICS_ROW
#undef PDFSETTINGS_ROW

}  // namespace

bool RegisterOwnInterfaces() noexcept {
  return RegisterProcs("PDFSettingsStatics", kStaticsRows.data(),
                       kStaticsRows.size()) &&
         RegisterProcs("PDFSettingsInterface", kInterfaceRows.data(),
                       kInterfaceRows.size());
}

}  // namespace KOB_T_NMT
