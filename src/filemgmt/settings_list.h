// GetListofPDFSettings: the settings files of the admin folder and then the
// user folder, one entry dictionary each (filemgmt/list_entry_keys.h), with
// the name overrides of applicationName and the cloak table applied. The
// folders and the registry are read afresh on every call.
//
// Ownership: the array is new, with one reference for the caller.
// Failure: what CreateSettingsDataStore raises; without a store,
// CPDFSettingsError "PDFSettingsObject::GetListofPDFSettings: Failed to get
// data store", number 7; what making the cloak table, the overrides or the
// array raises. A missing folder, or a file whose entry cannot be made, is
// no failure. Threads: none of its own.
#ifndef PDFSETTINGS_FILEMGMT_SETTINGS_LIST_H
#define PDFSETTINGS_FILEMGMT_SETTINGS_LIST_H

#include "pos/pos_array.h"

KOB_T_NMT::CPOSArray GetListofPDFSettings(const char* applicationName);

#endif  // PDFSETTINGS_FILEMGMT_SETTINGS_LIST_H
