// The private folder a write is made in: made by the program inside the
// held folder of the target (files/held_folder.h), mode 0700 on POSIX,
// named kPrivateFolderPrefix + six random letters or digits, and reached
// through the held folder's handle, so that the component's whole replace
// (its temporary file, rename and flush) runs where no other user can
// reach and no swapped parent can redirect it. The file written there is
// kPrivateFileName, which matches no "*.joboptions" in any letter case
// (the settings list looks one level into sub-folders).
//
// Finish gives the written file what the program sets (the old file's
// owner, group and mode, set-id bits only while owner and group stay),
// refuses a file above kMaxSettingsFileSize and flushes it; Move moves it
// to the target's name in one step: renameat, with RENAME_NOREPLACE when
// nothing may be replaced (link, then unlink, where the file system has no
// such rename); replacing, with RENAME_EXCHANGE, so that a file another
// program put at the name in the last moment is not lost but can be given
// its name back; MoveFileExW on Windows.
//
// Ownership: the object owns its folder and what the write made in it,
// and removes them when it goes; it must go before its HeldFolder.
// Failure: the constructor and Finish throw CommandError (exit 2) naming
// the target; Move answers what happened.
// Threads: one per object.
#ifndef PDFSETTINGS_CLI_FILES_PRIVATE_FOLDER_H
#define PDFSETTINGS_CLI_FILES_PRIVATE_FOLDER_H

#include <cstdint>
#include <string>

#include "files/held_folder.h"

namespace pdfcli {

inline constexpr const char* kPrivateFolderPrefix = ".pdfsettings-new-";
inline constexpr const char* kPrivateFileName = "settings.new";

enum class MoveResult {
  kMoved,
  // Replacing: the two files exchanged names in one step (renameat2 with
  // RENAME_EXCHANGE): the new file has the name, and what had it is in
  // the private folder (Replaced), until SwapBack or the folder goes.
  kExchanged,
  kExists,   // something has the name and nothing may be replaced
  kRefused,  // the system refused (*error: errno, or a Windows error)
};

class PrivateFolder {
 public:
  explicit PrivateFolder(const HeldFolder& folder);
  PrivateFolder(const PrivateFolder&) = delete;
  PrivateFolder& operator=(const PrivateFolder&) = delete;
  ~PrivateFolder();

  // The folder's name inside the held folder.
  const std::string& name() const { return name_; }
  // The path the write makes its file at.
  std::string file() const;

  // like: the file replaced (its owner, group and mode are given to the
  // new one), or kAbsent.
  void Finish(const Entry& like) const;

  // Moves the file to the held folder's name; replace: whether what stands
  // there may be replaced.
  MoveResult Move(bool replace, long* error) const;
  // After kExchanged: what had the name, now in the private folder.
  Entry Replaced() const;
  // After kExchanged: gives the name back to what had it; false when the
  // system refuses (the file replaced then stays in the private folder,
  // which is kept).
  bool SwapBack();

 private:
  const HeldFolder& folder_;
  std::string name_;
  std::intptr_t handle_;
  bool keep_ = false;
};

// The message for a move to folder's name that the system refused (error:
// what Move gave): why, in words for the user, and what to do.
std::string MoveRefusal(const HeldFolder& folder, long error);

// Makes the held folder's entries durable; false when it cannot.
bool SyncFolder(const HeldFolder& folder);

// Six random letters or digits.
std::string RandomLetters();

}  // namespace pdfcli

#endif  // PDFSETTINGS_CLI_FILES_PRIVATE_FOLDER_H
