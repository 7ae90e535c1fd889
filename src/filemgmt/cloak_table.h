// The cloak table: which standard presets each application hides. A
// dictionary from preset name (a settings file name less ".joboptions", as
// 8-bit text) to a dictionary of application name to a number, 0 (hidden in
// that application) or 1 (shown). The built-in table is made from a text
// in the host's syntax; the administrator's registry changes it
// (RegistryHelper::MergeShowHide).
//
// Ownership: the tables are host objects held by their wrappers.
// Failure: GetDefaultCloakTable raises the POSException "downcast from
// CPOSObject to CPOSDict failed" when the host does not make a dictionary
// of the text; RemoveApplicationFlags raises what the POS calls raise.
// Threads: none of their own.
#ifndef PDFSETTINGS_FILEMGMT_CLOAK_TABLE_H
#define PDFSETTINGS_FILEMGMT_CLOAK_TABLE_H

#include "pos/pos_dict.h"

// The built-in table as the host's text.
extern const char* const kDefaultCloakText;

// A new dictionary made from the built-in text.
KOB_T_NMT::CPOSDict GetDefaultCloakTable();

// Removes every flag of application from the table, and every preset left
// without a flag.
void RemoveApplicationFlags(KOB_T_NMT::CPOSDict& table,
                            const char* application);

#endif  // PDFSETTINGS_FILEMGMT_CLOAK_TABLE_H
