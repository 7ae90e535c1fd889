// The current collector: the collector of the settings validation in
// progress, or null when none runs. The host calls the validation's error
// procedure with the failure text alone, so the procedure finds the result
// through this one process-global pointer.
//
// A validation sets it when it makes its collector; the collector's
// destructor clears it.
//
// Threads: process-global and unsynchronised: only one validation may run in
// the whole process at a time, and validation is not reentrant.
#ifndef PDFSETTINGS_SETTINGS_CURRENT_COLLECTOR_H
#define PDFSETTINGS_SETTINGS_CURRENT_COLLECTOR_H

namespace PDFSettingsImpl {

class POSValidatorErrorProc;

POSValidatorErrorProc* CurrentCollector() noexcept;
void SetCurrentCollector(POSValidatorErrorProc* collector) noexcept;

// For a check procedure, which must not throw: notes in the current
// collector, when there is one, that memory ran out during the check.
void NoteOutOfMemory() noexcept;

}  // namespace PDFSettingsImpl

#endif  // PDFSETTINGS_SETTINGS_CURRENT_COLLECTOR_H
