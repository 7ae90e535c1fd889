// The namespace table: which application dictionaries of OtherNamespaces
// settings validation keeps, by the maker, application and version named in
// their Namespace array. Kept are the maker "Norvane" with its applications
// "Pagemoor" 4.0 and 5.0, "VNandPMPrivate" and "Vectorn" of any version,
// "Webbrel" 8.0 and "Tessaline" 2.0; everything else is removed before the
// settings are validated, since the schema describes no other.
//
// Each name is compared, with the host's IsEqual, to a "JoboptionsString"
// bindata of the literal; a member of another kind (a Unicode string, a POS
// string) equals no literal. At most seven comparisons are made.
//
// Failure: a bindata the host will not make raises the CKOBError "invalid
// container".
// Threads: unsynchronised, like every wrapper.
#ifndef PDFSETTINGS_SETTINGS_NAMESPACE_TABLE_H
#define PDFSETTINGS_SETTINGS_NAMESPACE_TABLE_H

#include "pos/pos_object.h"

namespace PDFSettingsImpl {

bool IsKnownNamespace(const KOB_T_NMT::CPOSObject& maker,
                      const KOB_T_NMT::CPOSObject& application,
                      const KOB_T_NMT::CPOSObject& version);

}  // namespace PDFSettingsImpl

#endif  // PDFSETTINGS_SETTINGS_NAMESPACE_TABLE_H
