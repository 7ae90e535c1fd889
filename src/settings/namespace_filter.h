// The namespace filter of settings validation: removes from a copy of the
// settings the application dictionaries of OtherNamespaces that the
// namespace table does not keep (another maker, or an application or
// version the schema does not describe).
//
// An element is looked at only when it is a dictionary whose Namespace is an
// array of at least three members (maker, application, version); every other
// element, and members beyond the third, are left alone. The elements are
// visited from the last to the first, so a removal never moves one still to
// be visited. Without an OtherNamespaces array, nothing happens.
//
// Ownership: changes only the dictionary given, which must be the caller's
// own copy (a deep clone), never settings that others hold.
// Failure: host failures raise the exceptions of the POS wrappers.
// Threads: unsynchronised, like every wrapper.
#ifndef PDFSETTINGS_SETTINGS_NAMESPACE_FILTER_H
#define PDFSETTINGS_SETTINGS_NAMESPACE_FILTER_H

#include "pos/pos_dict.h"

namespace PDFSettingsImpl {

void FilterOtherNamespaces(KOB_T_NMT::CPOSDict& copy);

}  // namespace PDFSettingsImpl

#endif  // PDFSETTINGS_SETTINGS_NAMESPACE_FILTER_H
