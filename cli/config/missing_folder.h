// Why a settings folder that should have been made is not there: the
// component makes the user folder's missing levels but says nothing when
// it cannot, so the program finds the reason itself.
//
// Threads: reads the file system; main thread only.
#ifndef PDFSETTINGS_CLI_CONFIG_MISSING_FOLDER_H
#define PDFSETTINGS_CLI_CONFIG_MISSING_FOLDER_H

#include <string>

namespace pdfcli {

// Empty when folder is a folder; else why it is not, for example
// "/srv is not writable (Permission denied)" or "/srv/x is a file".
std::string MissingFolderReason(const std::string& folder);

}  // namespace pdfcli

#endif  // PDFSETTINGS_CLI_CONFIG_MISSING_FOLDER_H
