// A folder of the program's own for the copy a person edits: made new for
// each edit, readable by the user alone (mode 0700 on POSIX), and removed
// with what the editor left in it when it goes, unless kept (a save that
// failed keeps the edited copy for the user).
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
  // In the system's temporary folder (TMPDIR on POSIX, else /tmp).
  static EditFolder Make();
  EditFolder(EditFolder&& other) noexcept : path_(std::move(other.path_)) {
    other.path_.clear();
  }
  EditFolder(const EditFolder&) = delete;
  EditFolder& operator=(const EditFolder&) = delete;
  ~EditFolder();

  const std::string& path() const { return path_; }
  void Keep() { path_.clear(); }

 private:
  explicit EditFolder(std::string path) : path_(std::move(path)) {}
  std::string path_;
};

}  // namespace pdfcli

#endif  // PDFSETTINGS_CLI_EDIT_EDIT_FOLDER_H
