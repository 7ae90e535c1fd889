// How 'new' makes a file without following a link and without ever
// showing a half-made file: the file is written in a private folder of its
// own inside the target's folder (mode 0700 on POSIX, named
// kPrivateFolderPrefix + six random letters or digits), under the name
// kPrivateFileName, which matches no "*.joboptions" in any letter case (the
// settings list looks one level into sub-folders). It is then moved to its
// name in one step that never replaces anything there: renameat2 with
// RENAME_NOREPLACE (link, then unlink, where the file system has no such
// rename), MoveFileExW without MOVEFILE_REPLACE_EXISTING on Windows.
//
// Ownership: a PrivateFolder owns its folder and what is in it, and
// removes both when it goes.
// Failure: the constructor throws CommandError (exit 2) when the folder
// cannot be made; MoveWithoutReplacing answers what happened.
// Threads: any.
#ifndef PDFSETTINGS_CLI_FILES_NEW_FILE_MOVE_H
#define PDFSETTINGS_CLI_FILES_NEW_FILE_MOVE_H

#include <string>

namespace pdfcli {

inline constexpr const char* kPrivateFolderPrefix = ".pdfsettings-new-";
inline constexpr const char* kPrivateFileName = "settings.new";

class PrivateFolder {
 public:
  // Makes the private folder inside folder; made is the path of the file
  // it is for, for the message when it cannot.
  PrivateFolder(const std::string& folder, const std::string& made);
  PrivateFolder(const PrivateFolder&) = delete;
  PrivateFolder& operator=(const PrivateFolder&) = delete;
  ~PrivateFolder();

  const std::string& path() const { return path_; }
  // The path of the file to write in it.
  std::string file() const;

 private:
  std::string path_;
};

enum class MoveResult {
  kMoved,
  kExists,  // something (a file, a link, anything) has the name: nothing moved
  kFailed,  // another failure; the reason is in *reason
};

// Moves the file from to the name to, which must not exist.
MoveResult MoveWithoutReplacing(const std::string& from, const std::string& to,
                                std::string* reason);

// Makes the folder's entries durable; false when it cannot.
bool SyncFolder(const std::string& folder);

}  // namespace pdfcli

#endif  // PDFSETTINGS_CLI_FILES_NEW_FILE_MOVE_H
