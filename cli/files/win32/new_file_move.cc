/*
 * Makes a new file appear under its name in one step, without replacing anything there.
 * PrivateFolder makes a randomly named folder inside the target folder, and file() gives the path
 * in it at which the content is written. MoveWithoutReplacing then moves a finished file to its
 * final name, and the destructor clears away what is left. The move must therefore come before the
 * PrivateFolder is destroyed.
 */
#include "files/new_file_move.h"

#include <random>

#include <windows.h>

#include "errors/command_error.h"
#include "files/shown_path.h"
#include "files/stale_files.h"
#include "files/win32/wide_path.h"
#include "text/system_error.h"

namespace pdfcli {
namespace {

// Six letters out of 62 give about 56.8 billion names, so a hundred collisions in a row are not to
// be expected.
constexpr int kAttempts = 100;

std::string RandomLetters() {
  static constexpr char kLetters[] =
      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::random_device seed;
  std::mt19937 random(seed());
  // The array holds 62 characters and a closing zero, 63 bytes in all; 63 - 2 = 61 is the index of
  // the last character, and the range includes it.
  std::uniform_int_distribution<int> pick(0, sizeof kLetters - 2);
  std::string letters;
  for (int i = 0; i < 6; ++i) letters += kLetters[pick(random)];
  return letters;
}

}  // namespace

PrivateFolder::PrivateFolder(const std::string& folder,
                             const std::string& made) {
  const bool separated = folder.ends_with('/') || folder.ends_with('\\');
  // Starting with the "exists" code lets the loop run its first round. A different error ends it
  // at once, since another name would not help.
  DWORD reason = ERROR_ALREADY_EXISTS;
  for (int i = 0; i < kAttempts && reason == ERROR_ALREADY_EXISTS; ++i) {
    const std::string path = folder + (separated ? "" : "\\") +
                             kPrivateFolderPrefix + RandomLetters();
    if (CreateDirectoryW(WidePath(path).c_str(), nullptr)) {
      path_ = path;
      return;
    }
    reason = GetLastError();
  }
  throw Failure("cannot make " + Shown(made) + ": " + SystemErrorText(reason) +
                ".\nCheck the folder given with --folder.");
}

PrivateFolder::~PrivateFolder() {
  // After a successful move there is no such file, and the call simply fails without effect.
  DeleteFileW(WidePath(file()).c_str());
  WIN32_FIND_DATAW found;
  const HANDLE search = FindFirstFileW(WidePath(path_ + "\\*").c_str(), &found);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      const std::wstring name = found.cFileName;
      std::string narrow;
      // The narrowed name serves only the test; the deletion uses the wide name, so a '?' put in
      // here never reaches the file system.
      for (wchar_t c : name) narrow += c < 0x80 ? static_cast<char>(c) : '?';
      if (IsTemporaryFileName(narrow)) {
        DeleteFileW((WidePath(path_) + L"\\" + name).c_str());
      }
    } while (FindNextFileW(search, &found));
    FindClose(search);
  }
  // Windows removes only an empty folder, so one that still holds some other file stays.
  RemoveDirectoryW(WidePath(path_).c_str());
}

std::string PrivateFolder::file() const {
  return path_ + "\\" + kPrivateFileName;
}

MoveResult MoveWithoutReplacing(const std::string& from, const std::string& to,
                                std::string* reason) {
  // Without MOVEFILE_REPLACE_EXISTING the move fails where any name is.
  if (MoveFileExW(WidePath(from).c_str(), WidePath(to).c_str(),
                  MOVEFILE_WRITE_THROUGH)) {
    return MoveResult::kMoved;
  }
  const DWORD error = GetLastError();
  // A taken name is an outcome of its own, told apart from a failure; reason is left unset for it.
  if (error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS) {
    return MoveResult::kExists;
  }
  *reason = SystemErrorText(error);
  return MoveResult::kFailed;
}

// MOVEFILE_WRITE_THROUGH has made the move durable already.
bool SyncFolder(const std::string&) { return true; }

}  // namespace pdfcli
