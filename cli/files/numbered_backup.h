// The old file kept before a rewrite replaces it (--backup), named as GNU
// cp --backup=numbered names its backups: NAME.~N~ beside NAME, N one more
// than the highest N of an existing NAME.~N~ in the folder, 1 when there is
// none. The backup is a copy of the file's bytes with its permissions (a
// copy rather than a second name, so that a program that later writes NAME
// in place cannot change the backup); a link at NAME is kept as the file it
// names.
//
// Call it while holding the folder's lock (folder_lock.h), just before the
// replace: two pdfsettings then never choose the same number, and a name
// that a program without the lock made meanwhile is passed over for the
// next number; nothing existing is ever replaced.
//
// Failure: throws CommandError (exit 2) naming the file and the reason when
// no backup can be made; the caller then writes nothing.
// Threads: any.
#ifndef PDFSETTINGS_CLI_FILES_NUMBERED_BACKUP_H
#define PDFSETTINGS_CLI_FILES_NUMBERED_BACKUP_H

#include <optional>
#include <string>

namespace pdfcli {

// The number of name's backup when name is "BASE.~N~" for base, else none.
std::optional<unsigned long> BackupNumber(const std::string& base,
                                          const std::string& name);

// Keeps path (UTF-8) as its next numbered backup and answers the backup's
// path; none when path does not exist (there is nothing to keep).
std::optional<std::string> KeepNumberedBackup(const std::string& path);

}  // namespace pdfcli

#endif  // PDFSETTINGS_CLI_FILES_NUMBERED_BACKUP_H
