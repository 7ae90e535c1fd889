// A settings file as an edit opened it, and the one way an edit replaces
// it: only while the file is still the one opened.
//
// An edit holds a file for as long as a person works on it (minutes, or
// half an hour in the browser), so nothing is locked while they do; what
// was opened is recorded instead (device, inode, size, modification and
// change time on POSIX; size and last-write time on Windows), and the save
// compares it again immediately before the component writes. A file
// replaced or touched by another program meanwhile is then told apart from
// the one opened, even when it kept its modification time (the change time
// moves with every replace).
//
// Ownership: plain values; nothing is held open.
// Failure: Record of a file that cannot be examined records "absent", which
// no later look matches.
// Threads: any; the file system is the only shared state.
#ifndef PDFSETTINGS_CLI_EDIT_OPENED_FILE_H
#define PDFSETTINGS_CLI_EDIT_OPENED_FILE_H

#include <cstdint>
#include <functional>
#include <string>

namespace pdfcli {

struct FileIdentity {
  bool present = false;
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::uint64_t size = 0;
  std::int64_t modified = 0;  // nanoseconds
  std::int64_t changed = 0;   // nanoseconds; 0 where the system has none

  bool operator==(const FileIdentity&) const = default;
};

// The identity of the file at path now (links followed, as the write
// follows them).
FileIdentity IdentityOf(const std::string& path);

class OpenedFile {
 public:
  OpenedFile() = default;
  explicit OpenedFile(std::string path)
      : path_(std::move(path)), identity_(IdentityOf(path_)) {}

  const std::string& path() const { return path_; }
  bool StillTheOneOpened() const { return IdentityOf(path_) == identity_; }
  // After a save: the file now on disk is the one opened.
  void Refresh() { identity_ = IdentityOf(path_); }

  // Runs write when the file is still the one opened, or when overwrite is
  // set; then records the new file. False, having written nothing, when the
  // file changed. write throws to report its own failure.
  bool Replace(const std::function<void()>& write, bool overwrite = false);

 private:
  std::string path_;
  FileIdentity identity_;
};

}  // namespace pdfcli

#endif  // PDFSETTINGS_CLI_EDIT_OPENED_FILE_H
