// A settings file as an edit opened it, and the one way an edit saves it:
// under the folder's lock, only while the file is still the one opened.
//
// An edit holds a file for as long as a person works on it (minutes, or
// half an hour in the browser), so nothing is locked meanwhile; the file's
// identity (files/file_identity.h: device, inode, size, modification and
// change time) is recorded when it is read, and the save takes the folder's
// lock (files/folder_lock.h), removes crashed writers' leftovers and
// compares the identity again immediately before the component writes. A
// file that another program replaced or rewrote meanwhile is then told
// apart, even when its modification time was set back. Links are followed
// only as the program's link rule allows (files/link_rule.h), for the read
// and the write alike; files above the size limit are refused.
//
// A new file (edit --new) is made as `new` makes one: written in a private
// folder beside it and moved to its name without replacing anything
// (files/new_file_move.h).
//
// Ownership: plain values; the locks last only while a save runs.
// Failure: Read, Replace and Create throw CommandError (exit 2) for a
// forbidden link, a file too large, a lock held too long by another
// pdfsettings, or a file that cannot be made; what read and write throw
// passes.
// Threads: one thread per object.
#ifndef PDFSETTINGS_CLI_EDIT_OPENED_FILE_H
#define PDFSETTINGS_CLI_EDIT_OPENED_FILE_H

#include <functional>
#include <optional>
#include <string>

#include "files/file_identity.h"

namespace pdfcli {

class OpenedFile {
 public:
  OpenedFile() = default;
  explicit OpenedFile(std::string path) : path_(std::move(path)) {}

  const std::string& path() const { return path_; }

  // Runs read, again while the file changed under it (at most
  // kReadAttempts times, then a refusal), and records what was read.
  void Read(const std::function<void()>& read);

  // Runs write when the file is still the one read, or when overwrite is
  // set, with the folder locked; then records the new file. False, having
  // written nothing, when the file changed.
  bool Replace(const std::function<void()>& write, bool overwrite = false);

  // For a file still to be made: write(path) writes the settings to a
  // private file, which is moved to path. False, having made nothing, when
  // something stands at path.
  bool Create(const std::function<void(const std::string&)>& write);

 private:
  std::string path_;
  std::optional<FileIdentity> identity_;
};

}  // namespace pdfcli

#endif  // PDFSETTINGS_CLI_EDIT_OPENED_FILE_H
