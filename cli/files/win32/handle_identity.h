// The identity (files/file_identity.h) of a file the program holds open on
// Windows, and its attributes.
// Threads: any.
#ifndef PDFSETTINGS_CLI_FILES_WIN32_HANDLE_IDENTITY_H
#define PDFSETTINGS_CLI_FILES_WIN32_HANDLE_IDENTITY_H

#include "files/file_identity.h"

namespace pdfcli {

// handle: a HANDLE opened with at least FILE_READ_ATTRIBUTES; attributes
// may be null. False when the system cannot tell.
bool IdentityOfHandle(void* handle, FileIdentity* identity,
                      unsigned long* attributes);

}  // namespace pdfcli

#endif  // PDFSETTINGS_CLI_FILES_WIN32_HANDLE_IDENTITY_H
