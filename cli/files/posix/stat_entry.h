// What the system's stat of a name says, as the held folder's Entry
// (files/held_folder.h).
// Threads: any.
#ifndef PDFSETTINGS_CLI_FILES_POSIX_STAT_ENTRY_H
#define PDFSETTINGS_CLI_FILES_POSIX_STAT_ENTRY_H

#include <sys/stat.h>

#include "files/held_folder.h"

namespace pdfcli {

Entry EntryOfStatus(const struct stat& status);

}  // namespace pdfcli

#endif  // PDFSETTINGS_CLI_FILES_POSIX_STAT_ENTRY_H
