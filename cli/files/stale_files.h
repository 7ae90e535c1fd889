// Clean-up of what crashed writers leave in a folder: the private folders
// of the write path (files/private_folder.h), and only those. A private
// folder is removed, with the files the write makes in it, only when all
// of these hold: it is a real folder (looked at without following a link);
// it belongs to the user; its mode is exactly 0700; it is older than
// kStaleAge (so that a writer still at work keeps its own); and it holds
// nothing but the names the write makes there (kPrivateFileName and the
// component's temporary files, exactly ".pdfsettings-XXXXXX.tmp", six
// letters or digits), each a regular file. Anything else with such a name
// is left alone: in a folder others may write, another user may have
// renamed a folder or file of the user's to such a name.
//
// No file at the top of the folder is removed: every write is made in a
// private folder, so no temporary file of the program stands there.
//
// On Windows, which gives no cheap owner or mode to compare, the folder
// must be a real folder (no reparse point), old enough, and hold only
// those names.
//
// Call it while holding the folder's lock (folder_lock.h).
// Failure: none; what cannot be removed stays.
// Threads: any.
#ifndef PDFSETTINGS_CLI_FILES_STALE_FILES_H
#define PDFSETTINGS_CLI_FILES_STALE_FILES_H

#include <string_view>

#include "files/held_folder.h"

namespace pdfcli {

// Whether name is one of the component's temporary files.
bool IsTemporaryFileName(std::string_view name);

// Whether name is one of the write path's private folders.
bool IsPrivateFolderName(std::string_view name);

// Whether name may stand in a private folder (the written file, or a
// temporary file of the component's).
bool IsPrivateFolderEntry(std::string_view name);

void RemoveStaleFiles(const HeldFolder& folder);

}  // namespace pdfcli

#endif  // PDFSETTINGS_CLI_FILES_STALE_FILES_H
