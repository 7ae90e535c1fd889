#include "files/folder_lock.h"

#include <chrono>
#include <filesystem>
#include <system_error>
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

std::string LockPath(const std::string& folder) {
  const bool separated = folder.ends_with('/') || folder.ends_with('\\');
  return folder + (separated ? "" : "\\") + kLockFileName;
}

HANDLE OpenLockFile(const std::string& folder) {
  const std::wstring path = WidePath(LockPath(folder));
  constexpr DWORD kShare =
      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
  // FILE_FLAG_OPEN_REPARSE_POINT: a link at the name is opened itself, and
  // then refused, rather than followed.
  constexpr DWORD kFlags = FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_OPEN_REPARSE_POINT;
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, kShare,
                            nullptr, OPEN_ALWAYS, kFlags, nullptr);
  if (file == INVALID_HANDLE_VALUE && GetLastError() == ERROR_ACCESS_DENIED) {
    file = CreateFileW(path.c_str(), GENERIC_READ, kShare, nullptr,
                       OPEN_EXISTING, kFlags, nullptr);
  }
  if (file == INVALID_HANDLE_VALUE) return file;
  FILE_ATTRIBUTE_TAG_INFO tag{};
  if (!GetFileInformationByHandleEx(file, FileAttributeTagInfo, &tag,
                                    sizeof tag) ||
      (tag.FileAttributes &
       (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY)) != 0) {
    CloseHandle(file);
    throw Failure("the lock file " + Shown(LockPath(folder)) +
                  " is a link or a folder, which pdfsettings does not "
                  "use.\nRemove it and try again.");
  }
  return file;
}

}  // namespace

std::string ReplacementFolder(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code error;
  fs::path file(WidePath(path));
  const fs::path resolved = fs::canonical(file, error);
  if (!error) file = resolved;
  const std::string folder = Utf8Path(file.parent_path());
  return folder.empty() ? "." : folder;
}

bool FindFolderKey(const std::string& folder, FolderKey* key) {
  const HANDLE handle =
      CreateFileW(WidePath(folder).c_str(), FILE_READ_ATTRIBUTES,
                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                  nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return false;
  BY_HANDLE_FILE_INFORMATION place{};
  const bool known = GetFileInformationByHandle(handle, &place) &&
                     (place.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  CloseHandle(handle);
  if (!known) return false;
  key->device = place.dwVolumeSerialNumber;
  key->inode = (static_cast<std::uint64_t>(place.nFileIndexHigh) << 32) |
               place.nFileIndexLow;
  return true;
}

FolderLock::FolderLock(const std::string& folder, const std::string& file,
                       std::chrono::milliseconds wait)
    : handle_(reinterpret_cast<std::intptr_t>(OpenLockFile(folder))) {
  const HANDLE lock = reinterpret_cast<HANDLE>(handle_);
  if (lock == INVALID_HANDLE_VALUE) return;
  const auto deadline = std::chrono::steady_clock::now() + wait;
  for (;;) {
    OVERLAPPED start{};
    if (LockFileEx(lock, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0,
                   1, 0, &start)) {
      return;
    }
    const DWORD reason = GetLastError();
    if (reason != ERROR_LOCK_VIOLATION && reason != ERROR_IO_PENDING) {
      CloseHandle(lock);
      handle_ = reinterpret_cast<std::intptr_t>(INVALID_HANDLE_VALUE);
      throw Failure("cannot lock " + Shown(LockPath(folder)) + ": " +
                    SystemErrorText(reason) + "; nothing was written.");
    }
    if (std::chrono::steady_clock::now() >= deadline) {
      CloseHandle(lock);
      handle_ = reinterpret_cast<std::intptr_t>(INVALID_HANDLE_VALUE);
      throw Failure(Shown(file) +
                    " is being changed by another pdfsettings; try again");
    }
    std::this_thread::sleep_for(kRetryPause);
  }
}

FolderLock::FolderLock(FolderLock&& other) noexcept : handle_(other.handle_) {
  other.handle_ = reinterpret_cast<std::intptr_t>(INVALID_HANDLE_VALUE);
}

FolderLock::~FolderLock() {
  const HANDLE lock = reinterpret_cast<HANDLE>(handle_);
  if (lock != INVALID_HANDLE_VALUE) CloseHandle(lock);
}

bool FolderLock::held() const {
  return reinterpret_cast<HANDLE>(handle_) != INVALID_HANDLE_VALUE;
}

}  // namespace pdfcli
