// The procedures of the registered interface PDFSettingsStatics, which need
// no settings object: the current user's settings folder and the list of
// settings files. Each runs inside the procedure rule: a failure is
// reported to the host and the procedure answers null.
//
// Ownership: the folder buffer comes with one reference for the caller; the
// list array comes without one (the host's rule for returned POS objects).
// Threads: as every registered procedure, one call at a time.
#ifndef PDFSETTINGS_SETTINGS_STATICS_PROCEDURES_H
#define PDFSETTINGS_SETTINGS_STATICS_PROCEDURES_H

#include "pdfsettings/kob_abi.h"

namespace PDFSettingsImpl {

// The user's settings folder as big-endian UTF-16 with the mark FE FF first
// and a zero unit last.
KOBSharedBuffer GetDefaultPDFSettingsDirectoryProcedure() noexcept;

// The settings list, with the name overrides of applicationName.
POSObject GetListofPDFSettingsProcedure(const char* applicationName) noexcept;

}  // namespace PDFSettingsImpl

#endif  // PDFSETTINGS_SETTINGS_STATICS_PROCEDURES_H
