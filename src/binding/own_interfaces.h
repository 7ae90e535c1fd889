// The component's own interfaces as the broker knows them: the rows
// registered at initialisation and the names unregistered at terminate.
//
// Registration: "PDFSettingsStatics" first, then "PDFSettingsInterface",
// each with its rows in table order. Unregistration: "PDFSettingsStatics",
// "PDFSettingsInterface", "PDFSettingsVirtualInterface", in that order; the
// last name is unregistered although the component never registers it.
//
// The frame declares RegisterOwnInterfaces and calls it; the settings layer
// defines it with its procedure tables (settings/register_own_interfaces.cc),
// so the frame knows no settings. The tie is the linker's: no registering
// object is constructed at load time.
//
// Failure: RegisterOwnInterfaces answers false at the first refused row,
// leaving the rows before it registered. Unregistering never fails and is
// skipped when the broker's procedure is not bound.
// Threads: unsynchronised, like all binding state.
#ifndef PDFSETTINGS_BINDING_OWN_INTERFACES_H
#define PDFSETTINGS_BINDING_OWN_INTERFACES_H

namespace KOB_T_NMT {

bool RegisterOwnInterfaces() noexcept;
void UnregisterOwnInterfaces() noexcept;

}  // namespace KOB_T_NMT

#endif  // PDFSETTINGS_BINDING_OWN_INTERFACES_H
