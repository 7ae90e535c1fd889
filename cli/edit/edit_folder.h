// A folder of the program's own for the copy a person edits: one per run,
// made in $XDG_RUNTIME_DIR (else $TMPDIR, else /tmp; on Windows the user's
// temporary folder), readable by the user alone (mode 0700 on POSIX), and
// removed with what the editor left in it on every way out: when it goes,
// and on POSIX when SIGINT, SIGTERM or SIGHUP end the program. Unless kept
// (a save that failed keeps the edited copy for the user, where the
// message says). Make first removes the user's own copy folders older
// than a day: those of runs that were killed outright, and kept copies
// the user let be.
//
// Ownership: the folder belongs to the object until Keep().
// Failure: Make throws CommandError (exit 2) when no folder can be made.
// Threads: any.
#ifndef PDFSETTINGS_CLI_EDIT_EDIT_FOLDER_H
#define PDFSETTINGS_CLI_EDIT_EDIT_FOLDER_H

#include <string>

namespace pdfcli {

class EditFolder {
 public:
  static EditFolder Make();
  EditFolder(EditFolder&& other) noexcept : path_(std::move(other.path_)) {
    other.path_.clear();
  }
  EditFolder(const EditFolder&) = delete;
  EditFolder& operator=(const EditFolder&) = delete;
  ~EditFolder();

  const std::string& path() const { return path_; }
  void Keep();

 private:
  explicit EditFolder(std::string path) : path_(std::move(path)) {}
  std::string path_;
};

}  // namespace pdfcli

#endif  // PDFSETTINGS_CLI_EDIT_EDIT_FOLDER_H
