// The one way the program rewrites a file without a person in between
// (set, and every command that changes a settings or registry file the
// same way): read, change and replace under the folder's lock, with no
// update lost to another pdfsettings and none to a program that takes no
// lock.
//
//   LockedRewrite rewrite(file, target);       // target: file, or --output
//   ContainerRef settings = rewrite.Read([&] { return Open(file); });
//   ... compute the new settings; return early to write nothing ...
//   rewrite.Write([&] { component.Write(settings, target); });
//   // the locks end when rewrite goes
//
// The constructor refuses a path that passes a forbidden link (link_rule.h)
// for the file and the target, locks the replacement folders of both
// (folder_lock.h, in device and inode order), and removes the stale
// leftovers of crashed writers in the target's folder (stale_files.h).
// Read records the file's identity (file_identity.h) and refuses a file
// larger than kMaxSettingsFileSize before calling read, and calls read
// again (at most kReadAttempts times) while the identity after it differs
// from the one before. Write compares the identity once more, immediately
// before calling write: any difference (another program replaced or
// changed the file, even with the same modification time) is the "changed
// on disk" refusal and write is not called.
//
// Failure: every refusal throws CommandError (exit 2) with a message that
// names the file and says what to do; what read and write throw passes.
// Ownership: the object owns the locks until it goes.
// Threads: one thread per object.
#ifndef PDFSETTINGS_CLI_FILES_LOCKED_REWRITE_H
#define PDFSETTINGS_CLI_FILES_LOCKED_REWRITE_H

#include <optional>
#include <string>
#include <utility>

#include "files/file_identity.h"
#include "files/folder_lock.h"
#include "files/write_limits.h"

namespace pdfcli {

class LockedRewrite {
 public:
  // file: the file read; target: the file written (often file itself).
  LockedRewrite(const std::string& file, const std::string& target);
  LockedRewrite(const LockedRewrite&) = delete;
  LockedRewrite& operator=(const LockedRewrite&) = delete;

  template <typename ReadFunction>
  auto Read(ReadFunction read) {
    for (int attempt = 1;; ++attempt) {
      const std::optional<FileIdentity> before = IdentityBeforeRead();
      auto result = read();
      if (FindIdentity(file_) == before) {
        read_ = before;
        return result;
      }
      if (attempt == kReadAttempts) RefuseChangingFile();
    }
  }

  template <typename WriteFunction>
  void Write(WriteFunction write) {
    RefuseIfChanged();
    write();
  }

 private:
  // The file's identity, its size checked against the limit.
  std::optional<FileIdentity> IdentityBeforeRead() const;
  [[noreturn]] void RefuseChangingFile() const;
  void RefuseIfChanged() const;

  std::string file_;
  FolderLocks locks_;
  std::optional<FileIdentity> read_;
};

}  // namespace pdfcli

#endif  // PDFSETTINGS_CLI_FILES_LOCKED_REWRITE_H
