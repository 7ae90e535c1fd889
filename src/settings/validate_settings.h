// ValidateSettings: checks a settings dictionary against a schema text with
// the host's struct validator and answers the failures, as an array of
// dictionaries with "Key" and "ErrorMsg", in the order the validator reports
// them. An empty array (never an empty wrapper) means valid.
//
// The schema text is parsed anew for every call. The validator checks a deep
// copy of the settings from which the key filter removed the keys the
// schema's PDFSettings type does not know and the namespace filter removed
// the OtherNamespaces dictionaries of other makers, applications and
// versions; the settings given are never changed. The component's checks
// decide "CompatibilityLevelParams" and "ImageDepthParams".
//
// Ownership: the result comes with its own reference; everything else made
// for the call is released before it returns, also when it throws.
// Failure:
//   - a schema text the host cannot read: CPDFSettingsError number 4 with
//     the host's message ("CreateFromText failed" when it gives none);
//   - a schema that is not a dictionary: the POSException "downcast from
//     CPOSObject to CPOSDict failed";
//   - a schema without a "PDFSettings" description, or one without an
//     "optional" dictionary: the POSException "CPOSDict::Get failed" (or the
//     downcast failure when either is not a dictionary): such a schema cannot
//     validate settings, and an answer of "valid" would be false;
//   - settings the host cannot clone: the POSException "CPOSObject::Clone
//     failed";
//   - no validator: the CKOBError "invalid container";
//   - memory that runs out, also inside a check procedure (which notes it
//     and answers invalid): std::bad_alloc, once the validator returns;
//   - a failure text without a blank: CPDFSettingsError number 4 with that
//     text; this and every other exception raised while the validator runs
//     end the validation and lose the failures collected so far.
// Threads: one validation in the process at a time (the current collector is
// process-global); not reentrant.
#ifndef PDFSETTINGS_SETTINGS_VALIDATE_SETTINGS_H
#define PDFSETTINGS_SETTINGS_VALIDATE_SETTINGS_H

#include "pos/pos_array.h"
#include "pos/pos_dict.h"

namespace PDFSettingsImpl {

KOB_T_NMT::CPOSArray ValidateSettings(const KOB_T_NMT::CPOSDict& settings,
                                      const char* schemaText);

}  // namespace PDFSettingsImpl

#endif  // PDFSETTINGS_SETTINGS_VALIDATE_SETTINGS_H
