// The key filter of settings validation: removes from a copy of the settings
// every key that the schema's PDFSettings type does not know, so that keys
// of other versions or applications produce no failure.
//
// A key is known when the PDFSettings type description has an entry of that
// name or its "optional" member dictionary has one. The first rule lets the
// names of the description's own entries ("category", "optional") pass; the
// validator's member rule then reports them, as members that the type does
// not allow.
//
// The keys are read from the settings themselves and removed from the copy,
// so the walk is never disturbed by its own removals. The "optional"
// dictionary is asked first, as it knows nearly every key that settings
// hold: most keys cost one look-up, none more than two.
//
// Ownership: changes only the copy, which must be the caller's own.
// Failure: host failures raise the exceptions of the POS wrappers.
// Threads: unsynchronised; neither dictionary may change elsewhere meanwhile.
#ifndef PDFSETTINGS_SETTINGS_KEY_FILTER_H
#define PDFSETTINGS_SETTINGS_KEY_FILTER_H

#include "pos/pos_dict.h"

namespace PDFSettingsImpl {

void FilterUnknownKeys(const KOB_T_NMT::CPOSDict& settings,
                       KOB_T_NMT::CPOSDict& copy,
                       const KOB_T_NMT::CPOSDict& description,
                       const KOB_T_NMT::CPOSDict& optional);

}  // namespace PDFSettingsImpl

#endif  // PDFSETTINGS_SETTINGS_KEY_FILTER_H
