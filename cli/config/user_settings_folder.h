// The current user's settings folder as the component resolves it (the
// user registry file's folder, or the XDG configuration folder with
// "Norvane/Norvane PDF/Settings"); the component makes the folder as it
// resolves it.
//
// Failure: throws CommandError (exit 2) with the component's report, and
// the configuration's warnings that say why, when the folder cannot be
// found.
// Threads: like the host, single-threaded.
#ifndef PDFSETTINGS_CLI_CONFIG_USER_SETTINGS_FOLDER_H
#define PDFSETTINGS_CLI_CONFIG_USER_SETTINGS_FOLDER_H

#include <string>

#include "component/session.h"

namespace pdfcli {

// The folder in UTF-8, without a trailing "/" added or removed.
std::string UserSettingsFolder(Session& session);

}  // namespace pdfcli

#endif  // PDFSETTINGS_CLI_CONFIG_USER_SETTINGS_FOLDER_H
