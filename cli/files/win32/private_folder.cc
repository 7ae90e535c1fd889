/*
 * Carries a settings file from a private folder to its final name, so that the target does not
 * change until the new content is complete. The constructor makes and holds the folder beside the
 * target, the content goes to file(), Finish checks it, and Move renames it over or next to what
 * is there. MoveRefusal turns the error that Move stored into advice for the user. The destructor
 * removes the folder unless keep_ is set.
 */
#include "files/private_folder.h"

#include <filesystem>
#include <system_error>

#include <windows.h>

#include "errors/command_error.h"
#include "files/shown_path.h"
#include "files/size_limit.h"
#include "files/stale_files.h"
#include "files/win32/wide_path.h"
#include "files/write_limits.h"
#include "text/system_error.h"

namespace pdfcli {
namespace {

constexpr int kAttempts = 100;

}  // namespace

PrivateFolder::PrivateFolder(const HeldFolder& folder)
    : folder_(folder),
      handle_(reinterpret_cast<std::intptr_t>(INVALID_HANDLE_VALUE)) {
  // Set to the "exists" code so that the first round runs; only a name collision leads to another
  // try.
  DWORD reason = ERROR_ALREADY_EXISTS;
  for (int i = 0; i < kAttempts && reason == ERROR_ALREADY_EXISTS; ++i) {
    const std::string name = kPrivateFolderPrefix + RandomLetters();
    if (CreateDirectoryW(WidePath(folder.Reach(name)).c_str(), nullptr)) {
      name_ = name;
      break;
    }
    reason = GetLastError();
  }
  // name_ is set only on success, so an empty one means that the loop ran out or met another
  // error, which reason still holds.
  if (name_.empty()) {
    throw Failure("cannot write " + Shown(folder.path()) +
                  ": no private folder can be made in " +
                  Shown(folder.folder()) + " (" + SystemErrorText(reason) +
                  "); nothing was written.\nCheck that you may write the "
                  "folder.");
  }
  // Held without FILE_SHARE_DELETE while the write runs: it cannot be
  // renamed or replaced meanwhile.
  const HANDLE handle = CreateFileW(
      WidePath(folder.Reach(name_)).c_str(), FILE_READ_ATTRIBUTES,
      FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
      FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  handle_ = reinterpret_cast<std::intptr_t>(handle);
}

PrivateFolder::~PrivateFolder() {
  const HANDLE handle = reinterpret_cast<HANDLE>(handle_);
  // Must come before the removal below: this handle does not share deletion, so while it is open
  // the folder cannot be removed.
  if (handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
  if (keep_) return;
  const std::string path = folder_.Reach(name_);
  // Finds nothing after a successful Move, which has taken the file away; the result is ignored
  // for that reason as well.
  DeleteFileW(WidePath(file()).c_str());
  WIN32_FIND_DATAW found;
  const HANDLE search = FindFirstFileW(WidePath(path + "\\*").c_str(), &found);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      const std::wstring wide = found.cFileName;
      const std::string name = Utf8Path(wide);
      // Only names that IsTemporaryFileName accepts are deleted. Another file stays, and it then
      // keeps the folder too, because RemoveDirectoryW takes only an empty one.
      if (IsTemporaryFileName(name))
        DeleteFileW(WidePath(path + "\\" + name).c_str());
    } while (FindNextFileW(search, &found));
    FindClose(search);
  }
  RemoveDirectoryW(WidePath(path).c_str());
}

std::string PrivateFolder::file() const {
  return folder_.Reach(name_) + "\\" + kPrivateFileName;
}

void PrivateFolder::Finish(const Entry&) const {
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(
      std::filesystem::path(WidePath(file())), error);
  // An error here covers a file that was never written or has vanished, and it stops the write
  // while the target is still untouched.
  if (error) {
    throw Failure("cannot write " + Shown(folder_.path()) +
                  ": the written file is missing from the private folder; "
                  "nothing was written.");
  }
  // The limit itself is allowed: 16777216 bytes pass, 16777217 do not. To protect the old file,
  // this check has to run before Move.
  if (size > kMaxSettingsFileSize) RefuseOversizedWrite(folder_.path(), size);
}

MoveResult PrivateFolder::Move(bool replace, long* error) const {
  // Without MOVEFILE_REPLACE_EXISTING the move fails where any name is.
  const DWORD flags =
      MOVEFILE_WRITE_THROUGH | (replace ? MOVEFILE_REPLACE_EXISTING : 0);
  if (MoveFileExW(WidePath(file()).c_str(),
                  WidePath(folder_.Reach(folder_.name())).c_str(), flags)) {
    return MoveResult::kMoved;
  }
  const DWORD reason = GetLastError();
  // Only a move that may not replace can answer kExists. With replace set, the same codes count as
  // a refusal and go to the caller through error.
  if (!replace &&
      (reason == ERROR_ALREADY_EXISTS || reason == ERROR_FILE_EXISTS)) {
    return MoveResult::kExists;
  }
  *error = static_cast<long>(reason);
  return MoveResult::kRefused;
}

// MoveFileExW never exchanges.
Entry PrivateFolder::Replaced() const { return {}; }
// There is never an old file to bring back, as the move above replaces without keeping it; the
// answer is therefore false.
bool PrivateFolder::SwapBack() { return false; }

std::string MoveRefusal(const HeldFolder& folder, long error) {
  // Windows answers a file held open without delete sharing with a
  // sharing violation or, as often, "access denied": a look of its own
  // with delete access tells which.
  bool held = error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION;
  // "Access denied" alone is ambiguous, so the target is opened for deletion with full sharing. If
  // that opens, or fails with something other than a sharing violation, permissions or the like
  // are to blame and the general message is used.
  if (!held && error == ERROR_ACCESS_DENIED) {
    const HANDLE probe = CreateFileW(
        WidePath(folder.Reach(folder.name())).c_str(), DELETE,
        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
        OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (probe != INVALID_HANDLE_VALUE) {
      CloseHandle(probe);
    } else {
      // The probe shares everything itself, so a sharing violation here comes from another
      // program's handle.
      held = GetLastError() == ERROR_SHARING_VIOLATION;
    }
  }
  if (held) {
    return "cannot write the settings file " + Shown(folder.path()) +
           ": it is open in another program that does not allow it to be "
           "replaced; close it and try again. Nothing was written.";
  }
  return "cannot write " + Shown(folder.path()) +
         ": Windows refused to move the new file to its name (" +
         SystemErrorText(static_cast<unsigned long>(error)) +
         "); nothing was written.\nCheck the folder " + Shown(folder.folder()) +
         ".";
}

// MOVEFILE_WRITE_THROUGH has made the move durable already.
bool SyncFolder(const HeldFolder&) { return true; }

}  // namespace pdfcli
