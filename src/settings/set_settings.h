// SetSettings: replaces settings by new ones only when the result is valid.
// The new dictionary's entries are put into a deep copy of the current
// settings (its values are shared, not copied; keys it lacks keep their
// current values), the copy is validated (validate_settings.h), and when no
// failure is found the copy becomes the current settings. The failures are
// the answer: empty when the settings were taken over.
//
// A dictionary handed out earlier for the current settings is no longer the
// current one after a replacement, even when nothing changed.
//
// Ownership: current owns one reference; on replacement it takes the copy's
// and gives back the old one.
// Failure: every exception of ValidateSettings, and "CPOSDict::Get failed"
// or "CPOSObject::Clone failed" from the host; current is then unchanged.
// Threads: as ValidateSettings.
#ifndef PDFSETTINGS_SETTINGS_SET_SETTINGS_H
#define PDFSETTINGS_SETTINGS_SET_SETTINGS_H

#include "pos/pos_array.h"
#include "pos/pos_dict.h"

namespace PDFSettingsImpl {

KOB_T_NMT::CPOSArray SetSettings(KOB_T_NMT::CPOSDict& current,
                                 const KOB_T_NMT::CPOSDict& newSettings,
                                 const char* schemaText);

}  // namespace PDFSettingsImpl

#endif  // PDFSETTINGS_SETTINGS_SET_SETTINGS_H
