// OnValidationError: the error procedure of settings validation. The host's
// validator calls it once per failure with one text, a key and a message
// separated by the first blank; it appends to the current collector's result
// a dictionary with "Key" (the text before the first blank, empty when the
// text begins with one) and "ErrorMsg" (the text after it; further blanks
// belong to the message), both POS strings.
//
// Failure: a text without a blank raises CPDFSettingsError number 4 with the
// whole text as its message; host failures raise the exceptions of the POS
// wrappers. The exception passes through the host's Validate and ends the
// validation. Called while no validation runs (no current collector), it
// does nothing: there is no result to add to.
// Threads: one validation in the process at a time.
#ifndef PDFSETTINGS_SETTINGS_VALIDATION_ERROR_H
#define PDFSETTINGS_SETTINGS_VALIDATION_ERROR_H

namespace PDFSettingsImpl {

void OnValidationError(const char* failure);

}  // namespace PDFSettingsImpl

#endif  // PDFSETTINGS_SETTINGS_VALIDATION_ERROR_H
