// Clean-up of what crashed writers leave in a folder: the component's
// temporary files (exactly ".pdfsettings-XXXXXX.tmp", six letters or
// digits) and the private folders of 'new' (exactly
// kPrivateFolderPrefix + six letters or digits) with the files they hold.
// Only entries that are what their name says (a regular file, a real
// folder; looked at without following links), that belong to the user and
// that are older than kStaleAge are removed, so that a writer still at work
// (one that takes no lock) keeps its own.
//
// Call it while holding the folder's lock (folder_lock.h).
// Failure: none; what cannot be removed stays.
// Threads: any.
#ifndef PDFSETTINGS_CLI_FILES_STALE_FILES_H
#define PDFSETTINGS_CLI_FILES_STALE_FILES_H

#include <string>
#include <string_view>

namespace pdfcli {

// Whether name is one of the component's temporary files.
bool IsTemporaryFileName(std::string_view name);

// Whether name is one of new's private folders.
bool IsPrivateFolderName(std::string_view name);

void RemoveStaleFiles(const std::string& folder);

}  // namespace pdfcli

#endif  // PDFSETTINGS_CLI_FILES_STALE_FILES_H
