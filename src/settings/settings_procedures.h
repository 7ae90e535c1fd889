// The nine procedures of the registered interface "PDFSettingsInterface":
// plain functions of the binary interface's procedure types, through which
// a host makes settings objects and acts on them.
//
// Ownership: a container returned by a constructing procedure, and the
// error object returned by Write, carry one reference for the caller;
// streams, dictionaries and arrays come without one (the host takes its own
// at once if it keeps them). GetSettings returns the object's own
// dictionary. What the host passes in is shared, never changed.
// Failure: no exception leaves a procedure. Every failure is reported to the
// host with KOBReportError and answered with the procedure's failure value:
// 0 or null; IsDirty answers true; Write returns an error object, either the
// one its write failed with (then nothing is reported) or "Write Failed",
// number 7, after a report. A path buffer of an odd size, or with a zero
// unit that a unit other than zero follows, is a path that cannot be
// opened: NewFromFile reports "Error" (number 2), Write returns that error
// without a report. Zero units at the buffer's end are accepted. Write never
// answers a failure with null: when the broker cannot make the error object, a
// held core error stands in. Threads: the caller's; a settings object is used
// by one thread at a time, and one validation runs in the process at a time.
#ifndef PDFSETTINGS_SETTINGS_SETTINGS_PROCEDURES_H
#define PDFSETTINGS_SETTINGS_SETTINGS_PROCEDURES_H

#include "pdfsettings/kob_abi.h"

namespace PDFSettingsImpl {

KOBContainer NewFromStream(KOBStream stream, const char* schema);
KOBContainer NewFromFile(KOBSharedBuffer path, const char* schema);
KOBContainer NewFromDict(POSObject settings, const char* schema);
KOBStream GetJobOptionsData(KOBContainer settings);
POSObject GetSettings(KOBContainer settings);
POSObject SetSettings(KOBContainer settings, POSObject newSettings);
POSObject IsPDFSettingsValid(KOBContainer settings);
uint8_t IsDirty(KOBContainer settings);
KOBError Write(KOBContainer settings, KOBSharedBuffer path);

}  // namespace PDFSettingsImpl

#endif  // PDFSETTINGS_SETTINGS_SETTINGS_PROCEDURES_H
