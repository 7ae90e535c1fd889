// How import writes its settings file OUT, through the program's one write
// path (files/safe_write.h): a new OUT is made only where nothing stands
// (as new makes a file); with replace, an existing OUT is replaced while
// it is still the file found under the lock.
//
// Failure: CommandError (exit 2) when OUT exists and replace is false, or
// when it cannot be written; the message says what to do.
// Threads: main thread.
#ifndef PDFSETTINGS_CLI_SETTINGS_IMPORTED_SETTINGS_FILE_H
#define PDFSETTINGS_CLI_SETTINGS_IMPORTED_SETTINGS_FILE_H

#include <string>

#include "component/host_refs.h"
#include "component/session.h"
#include "files/write_mode.h"
#include "settings/write_result.h"

namespace pdfcli {

// result gets the difference from what OUT held (every key added for a
// new OUT; also when an existing OUT cannot be read), whether it was
// written and its backup. An existing OUT whose settings are those already
// is not written. With mode.dryRun nothing is locked or written: OUT's
// folder passes the link rule, an existing OUT the size limit.
void WriteImportedSettings(Session& session, const ContainerRef& settings,
                           const std::string& out, bool replace,
                           const std::string& schema, const WriteMode& mode,
                           WriteResult& result);

// Anything at path, a link or a file, counts as existing.
bool PathExists(const std::string& path);

}  // namespace pdfcli

#endif  // PDFSETTINGS_CLI_SETTINGS_IMPORTED_SETTINGS_FILE_H
