// Replaces a small file's whole text safely: the new text goes to a hidden
// temporary file in the same folder (.pdfsettings-XXXXXX.tmp, the name the
// program's clean-up of crashed writers knows), which is flushed to disk
// and then renamed over the file; a link is followed, so the file it
// points to is replaced. The file keeps its permission bits; a new one
// gets newMode (less the umask).
//
// Failure: throws CommandError (exit 2) naming the file and the system's
// reason; the old file is then as it was and no temporary file is left.
// Threads: any; the caller holds the folder's lock.
#ifndef PDFSETTINGS_CLI_CONFIG_POSIX_FILE_REPLACE_H
#define PDFSETTINGS_CLI_CONFIG_POSIX_FILE_REPLACE_H

#include <sys/types.h>

#include <string>

namespace pdfcli {

void ReplaceFileText(const std::string& path, const std::string& text,
                     mode_t newMode);

}  // namespace pdfcli

#endif  // PDFSETTINGS_CLI_CONFIG_POSIX_FILE_REPLACE_H
