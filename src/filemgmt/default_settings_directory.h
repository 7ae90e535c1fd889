// GetDefaultPDFSettingsDirectory: the current user's settings folder, as
// CreateSettingsDataStore resolves it (the registry text as stored, or the
// shell folder with the suffix), made if missing. Nothing is kept between
// calls.
//
// Failure: as CreateSettingsDataStore; without a store, CPDFSettingsError
// "PDFSettingsObject::GetDefaultPDFSettingsDirectory: Failed to get data
// store", number 7. Threads: none of its own.
#ifndef PDFSETTINGS_FILEMGMT_DEFAULT_SETTINGS_DIRECTORY_H
#define PDFSETTINGS_FILEMGMT_DEFAULT_SETTINGS_DIRECTORY_H

#include "filemgmt/shared_unicode_string.h"

SharedUnicodeString GetDefaultPDFSettingsDirectory();

#endif  // PDFSETTINGS_FILEMGMT_DEFAULT_SETTINGS_DIRECTORY_H
