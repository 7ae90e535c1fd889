/*
 * Guards one read, change and write of a file, with read_ carrying the identity from Read to
 * Write. Read must come first: without it read_ is empty, and Write refuses even an untouched
 * file.
 */
#include "files/locked_rewrite.h"

#include <vector>

#include "errors/command_error.h"
#include "files/link_rule.h"
#include "files/shown_path.h"
#include "files/size_limit.h"
#include "files/stale_files.h"
#include "files/test_hold.h"

namespace pdfcli {
namespace {

std::vector<std::string> CheckedFiles(const std::string& file,
                                      const std::string& target) {
  // These checks run while the argument for locks_ is built, so a forbidden link is refused before
  // locking starts.
  RefuseForbiddenLinks(file);
  if (target != file) RefuseForbiddenLinks(target);
  return {file, target};
}

}  // namespace

LockedRewrite::LockedRewrite(const std::string& file, const std::string& target)
    : file_(file), locks_(CheckedFiles(file, target)) {
  RemoveStaleFiles(ReplacementFolder(target));
}

std::optional<FileIdentity> LockedRewrite::IdentityBeforeRead() const {
  std::optional<FileIdentity> identity = FindIdentity(file_);
  // An absent file has no size to check; Read still calls its function, and absent before and
  // after counts as unchanged.
  if (identity) RefuseOversized(file_, identity->size);
  return identity;
}

void LockedRewrite::RefuseChangingFile() const {
  throw Failure(Shown(file_) +
                " kept changing while it was read; nothing was written.\n"
                "Run the command again when the program changing it is "
                "done.");
}

void LockedRewrite::RefuseIfChanged() const {
  HoldBeforeWriteForTest();
  const std::optional<FileIdentity> now = FindIdentity(file_);
  // Tested apart from the comparison below, where a file absent both at the read and now would
  // count as equal.
  if (!now) {
    throw Failure(Shown(file_) +
                  " cannot be found on disk any more; nothing was written.");
  }
  if (now != read_) {
    throw Failure(Shown(file_) +
                  " changed on disk after it was read; nothing was "
                  "written.\nRun the command again to change the file as it "
                  "is now.");
  }
}

}  // namespace pdfcli
