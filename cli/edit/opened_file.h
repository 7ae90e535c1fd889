// A settings file as an edit opened it, and the one way an edit saves it:
// under the folder's lock, only while the file is still the one opened.
//
// An edit holds a file for as long as a person works on it (minutes, or
// half an hour in the browser), so nothing is locked meanwhile; what
// stands at the file's name (files/held_folder.h: device, inode, size,
// modification and change time) is recorded when it is read
// (files/stable_read.h), and the save goes through the program's one write
// path (files/safe_write.h), which compares it again immediately before
// the move. A file that another program replaced or rewrote meanwhile is
// then told apart, even when its modification time was set back. Links
// are followed only as the program's link rule allows, for the read and
// the write alike; files above the size limit are refused.
//
// A new file (edit --new) is made as `new` makes one, only where nothing
// stands.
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

#include "files/held_folder.h"

namespace pdfcli {

class OpenedFile {
 public:
  OpenedFile() = default;
  explicit OpenedFile(std::string path) : path_(std::move(path)) {}

  const std::string& path() const { return path_; }

  // Runs read, again while the file changed under it (at most
  // kReadAttempts times, then a refusal), and records what was read.
  void Read(const std::function<void()>& read);

  // Runs write(path), which writes the settings to the private file path,
  // and moves that file to the file's name when the file is still the one
  // read (or, with overwrite, whatever regular file is there); then
  // records the new file. False, having written nothing, when the file
  // changed.
  bool Replace(const std::function<void(const std::string&)>& write,
               bool overwrite = false);

  // For a file still to be made: write(path) writes the settings to a
  // private file, which is moved to path. False, having made nothing, when
  // something stands at path.
  bool Create(const std::function<void(const std::string&)>& write);

 private:
  std::string path_;
  Entry read_;
};

}  // namespace pdfcli

#endif  // PDFSETTINGS_CLI_EDIT_OPENED_FILE_H
