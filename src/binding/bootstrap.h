// The bootstrap: binds the broker's five procedures and the four core host
// interfaces (container, error, string, memory) through the host's lookup
// function, takes the two core errors and the container layout offset, and
// starts the terminate list.
//
// Run by the PDFSettingsInitialize that finds the nesting count at 0. When a
// lookup function is already held it answers true at once. The lookup
// function, once given, stays held until terminate, also after a failure.
// A core table already bound at the current unregister count is kept as it
// is; the core tables are bound here and nowhere else.
//
// Failure: answers false when the lookup function is null, a broker
// procedure, a core method or core error 0 is missing, the broker gives no
// unregister-count address, or a terminate-list object does not start. In a
// later bootstrap (the first one completed), a missing core method raises
// the empty-message CKOBError of LookupInterface instead.
// Threads: unsynchronised, like all binding state.
#ifndef PDFSETTINGS_BINDING_BOOTSTRAP_H
#define PDFSETTINGS_BINDING_BOOTSTRAP_H

#include "pdfsettings/kob_abi.h"

namespace KOB_T_NMT {

bool Bootstrap(KOBLookupProc lookup);

}  // namespace KOB_T_NMT

#endif  // PDFSETTINGS_BINDING_BOOTSTRAP_H
