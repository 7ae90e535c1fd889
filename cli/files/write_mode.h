// How a command that writes goes about it, as its options ask:
//
//   --dry-run  everything up to the write (read, change, validate, the link
//              rule and the size limit), then nothing written and no lock
//              taken; the command says what would change.
//   --backup   under the lock, just before the replace, the old file kept
//              as its next numbered backup (numbered_backup.h).
//
// CheckBeforeDryRun makes the checks that a rewrite makes before it reads,
// without the lock: the link rule for the file and the target, and the size
// limit for the file.
//
// Failure: CheckBeforeDryRun throws CommandError (exit 2) as the rewrite's
// own checks do.
// Threads: any.
#ifndef PDFSETTINGS_CLI_FILES_WRITE_MODE_H
#define PDFSETTINGS_CLI_FILES_WRITE_MODE_H

#include <string>

namespace pdfcli {

struct WriteMode {
  bool dryRun = false;
  bool backup = false;
  // Record what changes, key by key (for --dry-run and --json); this holds
  // a copy of the settings as they were. Without it a rewrite still finds
  // out whether anything changes, from the text it would write.
  bool differences = false;
};

void CheckBeforeDryRun(const std::string& file, const std::string& target);

}  // namespace pdfcli

#endif  // PDFSETTINGS_CLI_FILES_WRITE_MODE_H
