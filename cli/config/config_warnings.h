// The configuration's warnings where commands other than 'config' meet
// them: 'list', 'folder' and 'new' print them short on standard error, and
// a failure of the component to find a settings folder gets the reason
// that the component's own message ("Internal error: SHGetFolderPathW
// Failed") does not give.
//
// Failure: WarnAboutConfiguration writes to err and throws nothing but
// std::bad_alloc; ThrowFolderFailure throws CommandError.
// Threads: main thread only.
#ifndef PDFSETTINGS_CLI_CONFIG_CONFIG_WARNINGS_H
#define PDFSETTINGS_CLI_CONFIG_CONFIG_WARNINGS_H

#include <ostream>
#include <string>
#include <vector>

#include "config/configuration.h"
#include "errors/command_error.h"

namespace pdfcli {

// One line "pdfsettings: warning: ..." for each warning, then one line that
// points to 'pdfsettings config'; nothing without warnings.
void WarnAboutConfiguration(const Configuration& config, std::ostream& err);

// Throws the failure of a component procedure that finds the folders
// ("PROCEDURE failed: REPORT"), followed by the configuration's warnings,
// which say why (exit 2).
[[noreturn]] void ThrowFolderFailure(const char* procedure,
                                     std::vector<std::string> reports);

}  // namespace pdfcli

#endif  // PDFSETTINGS_CLI_CONFIG_CONFIG_WARNINGS_H
