// MakeJoboptionsString: a "JoboptionsString" bindata holding the bytes of a
// literal, without its terminator, as the joboptions reader makes of a
// parenthesised string. Validation compares namespace names with such
// values.
//
// Ownership: the result owns its reference.
// Failure: bindata the host will not make raises the CKOBError "invalid
// container".
// Threads: unsynchronised, like every wrapper.
#ifndef PDFSETTINGS_SETTINGS_JOBOPTIONS_STRING_H
#define PDFSETTINGS_SETTINGS_JOBOPTIONS_STRING_H

#include "pos/pos_bin_data.h"

namespace PDFSettingsImpl {

KOB_T_NMT::CPOSBinData MakeJoboptionsString(const char* literal);

}  // namespace PDFSettingsImpl

#endif  // PDFSETTINGS_SETTINGS_JOBOPTIONS_STRING_H
