// The program's rewrite of a settings file through the component, for
// every command that changes a file without a person in between (set,
// and those that merge, apply or import settings): the program's one
// write path (files/safe_write.h) around the component's NewFromFile and
// Write.
//
//   RewriteSettings(session, file, target, schema,
//                   [&](const ContainerRef& settings) {
//                     ... change settings; false: write nothing ...
//                     return true;
//                   });
//
// change is called once, with the folder(s) locked and the settings read
// (the read is made again while the file changes under it); when it
// answers true the settings object is written to target, unless file
// changed on disk meanwhile (exit 2). The locks end before this returns.
// With mode.dryRun the file is checked (files/write_mode.h), read and
// changed without a lock and nothing is written; with mode.backup the old
// target is kept as its numbered backup (files/numbered_backup.h) under the
// lock, just before the write.
//
// Failure: throws CommandError (exit 2) for a file that cannot be read or
// written, is too large, passes a forbidden link, is locked by another
// pdfsettings for too long or changed on disk; what change throws passes.
// Threads: main thread.
#ifndef PDFSETTINGS_CLI_SETTINGS_SETTINGS_REWRITE_H
#define PDFSETTINGS_CLI_SETTINGS_SETTINGS_REWRITE_H

#include <functional>
#include <string>

#include "component/host_refs.h"
#include "component/session.h"
#include "files/write_mode.h"
#include "settings/write_result.h"

namespace pdfcli {

// Whether the settings were written (with mode.dryRun: would be). A change
// that leaves the settings as they were writes nothing when target is file
// (the file keeps its bytes and modification time). result, when given,
// gets the difference, whether the file was written and the backup made.
bool RewriteSettings(Session& session, const std::string& file,
                     const std::string& target, const std::string& schema,
                     const std::function<bool(const ContainerRef&)>& change,
                     const WriteMode& mode = {}, WriteResult* result = nullptr);

// The component's Write of settings to target (the private file of a
// SafeWrite, files/safe_write.h), its failure told with WriteFailure
// (settings_source.h) naming `named` (the file the user gave). Settings
// holding a value the component cannot write (unwritable_value.h) are
// refused before the call, naming it.
void WriteSettings(Session& session, const ContainerRef& settings,
                   const std::string& target, const std::string& named);

}  // namespace pdfcli

#endif  // PDFSETTINGS_CLI_SETTINGS_SETTINGS_REWRITE_H
