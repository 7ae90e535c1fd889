/*
 * Keeps runs of the program from changing one folder at the same time, through an exclusive lock
 * on a lock file inside it. The constructor opens or makes that file, then tries the lock until it
 * is granted or the wait runs out. handle_ is the whole state: once construction ends, a valid
 * handle means a held lock. When the file cannot be opened or locked, a Need::kRead caller goes on
 * without the lock, while other callers get a Failure.
 */
#include "files/folder_lock.h"

#include <chrono>
#include <thread>

#include <windows.h>

#include "errors/command_error.h"
#include "files/shown_path.h"
#include "files/win32/wide_path.h"
#include "files/write_limits.h"
#include "text/system_error.h"

namespace pdfcli {
namespace {

constexpr auto kRetryPause = std::chrono::milliseconds(10);

std::string LockPath(const HeldFolder& folder) {
  return folder.Reach(kLockFileName);
}

[[noreturn]] void Refuse(const HeldFolder& folder, const std::string& why) {
  throw Failure("cannot lock the folder of " + Shown(folder.path()) +
                ": the lock file " + Shown(LockPath(folder)) + " " + why +
                "; nothing was written.\nAsk its owner or an administrator "
                "to remove it, if it is not yours; pdfsettings then makes it "
                "anew.");
}

HANDLE OpenLockFile(const HeldFolder& folder, FolderLock::Need need) {
  const std::wstring path = WidePath(LockPath(folder));
  constexpr DWORD kShare =
      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
  // FILE_FLAG_OPEN_REPARSE_POINT: a link at the name is opened itself, and
  // then refused, rather than followed.
  constexpr DWORD kFlags = FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_OPEN_REPARSE_POINT;
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, kShare,
                            nullptr, OPEN_ALWAYS, kFlags, nullptr);
  // LockFileEx is content with read access alone, so a lock file that this user may not write can
  // still be locked.
  if (file == INVALID_HANDLE_VALUE && GetLastError() == ERROR_ACCESS_DENIED) {
    file = CreateFileW(path.c_str(), GENERIC_READ, kShare, nullptr,
                       OPEN_EXISTING, kFlags, nullptr);
  }
  if (file == INVALID_HANDLE_VALUE) {
    const DWORD reason = GetLastError();
    if (need == FolderLock::Need::kRead) return file;
    Refuse(folder,
           "can be neither made nor opened (" + SystemErrorText(reason) + ")");
  }
  FILE_ATTRIBUTE_TAG_INFO tag{};
  if (!GetFileInformationByHandleEx(file, FileAttributeTagInfo, &tag,
                                    sizeof tag) ||
      (tag.FileAttributes &
       (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY)) != 0) {
    // No FolderLock owns the handle yet, so it is closed here before either way out.
    CloseHandle(file);
    if (need == FolderLock::Need::kRead) return INVALID_HANDLE_VALUE;
    Refuse(folder, "is a link or a folder, not a regular file");
  }
  return file;
}

}  // namespace

FolderLock::FolderLock(const HeldFolder& folder, Need need,
                       std::chrono::milliseconds wait)
    : handle_(reinterpret_cast<std::intptr_t>(OpenLockFile(folder, need))) {
  const HANDLE lock = reinterpret_cast<HANDLE>(handle_);
  if (lock == INVALID_HANDLE_VALUE) return;
  const auto deadline = std::chrono::steady_clock::now() + wait;
  for (;;) {
    // Offset 0 with length 1 locks the first byte. Windows lets a range lie past the end of a
    // file, so an empty lock file serves.
    OVERLAPPED start{};
    if (LockFileEx(lock, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0,
                   1, 0, &start)) {
      return;
    }
    const DWORD reason = GetLastError();
    if (reason != ERROR_LOCK_VIOLATION && reason != ERROR_IO_PENDING) {
      // A constructor that throws gets no destructor call, so the handle must be closed here;
      // resetting handle_ makes held() false for the reader's return.
      CloseHandle(lock);
      handle_ = reinterpret_cast<std::intptr_t>(INVALID_HANDLE_VALUE);
      if (need == Need::kRead) return;
      Refuse(folder, "cannot be locked (" + SystemErrorText(reason) + ")");
    }
    // Checked after a try, so even a wait of zero gets one attempt. Running out of time throws for
    // a reader too, unlike the failures above.
    if (std::chrono::steady_clock::now() >= deadline) {
      CloseHandle(lock);
      handle_ = reinterpret_cast<std::intptr_t>(INVALID_HANDLE_VALUE);
      throw Failure(Shown(folder.path()) +
                    " is being changed by another pdfsettings; try again");
    }
    std::this_thread::sleep_for(kRetryPause);
  }
}

// The source must give up the handle, or its destructor would close it and end the new owner's
// lock.
FolderLock::FolderLock(FolderLock&& other) noexcept : handle_(other.handle_) {
  other.handle_ = reinterpret_cast<std::intptr_t>(INVALID_HANDLE_VALUE);
}

// Closing the handle releases the lock; the lock file stays in place for the next run.
FolderLock::~FolderLock() {
  const HANDLE lock = reinterpret_cast<HANDLE>(handle_);
  if (lock != INVALID_HANDLE_VALUE) CloseHandle(lock);
}

bool FolderLock::held() const {
  return reinterpret_cast<HANDLE>(handle_) != INVALID_HANDLE_VALUE;
}

}  // namespace pdfcli
