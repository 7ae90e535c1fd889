// AppendCloakSettings: gives a settings list entry the "ShowHide" flags of
// the preset its file is, when the cloak table names that preset. The
// preset is the file name in "FullFilePath" (after the last separator) less
// its last 11 characters, the ".joboptions" suffix in whatever case; a name
// override does not change it. The entry then shares the table's flag
// dictionary.
//
// Failure: never throws. Any failure (a path that is no Unicode string or
// has no separator, a name shorter than the suffix, a host or memory
// failure) leaves the entry without "ShowHide".
// Threads: none of its own.
#ifndef PDFSETTINGS_FILEMGMT_APPEND_CLOAK_SETTINGS_H
#define PDFSETTINGS_FILEMGMT_APPEND_CLOAK_SETTINGS_H

#include "pos/pos_dict.h"

void AppendCloakSettings(KOB_T_NMT::CPOSDict& entry,
                         const KOB_T_NMT::CPOSDict& cloakTable) noexcept;

#endif  // PDFSETTINGS_FILEMGMT_APPEND_CLOAK_SETTINGS_H
