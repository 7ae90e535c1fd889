/*
 * Splits a path into a folder and a name, and holds the folder open so that later steps work in
 * the very folder that was checked. The constructor resolves links if asked, refuses a path that
 * names a folder, and records the folder's volume and index in key_. LookAt then classifies what
 * stands at a name in the folder, and Reach builds the full path for it. The hold lasts until the
 * destructor closes handle_.
 */
#include "files/held_folder.h"

#include <filesystem>
#include <system_error>

#include <windows.h>

#include "errors/command_error.h"
#include "files/shown_path.h"
#include "files/win32/handle_identity.h"
#include "files/win32/wide_path.h"
#include "text/system_error.h"

namespace pdfcli {
namespace {

namespace fs = std::filesystem;

[[noreturn]] void RefuseFolder(const std::string& path) {
  throw Failure("cannot write " + Shown(path) +
                ": it is a folder, not a file; nothing was written.");
}

}  // namespace

HeldFolder::HeldFolder(const std::string& path, bool followLast)
    : path_(path),
      handle_(reinterpret_cast<std::intptr_t>(INVALID_HANDLE_VALUE)) {
  fs::path file(WidePath(path));
  std::error_code error;
  if (followLast) {
    // canonical fails for a file that does not exist yet; the path is then used as given, so a new
    // file can still be written.
    const fs::path resolved = fs::canonical(file, error);
    if (!error) file = resolved;
    if (fs::is_directory(fs::status(file, error))) RefuseFolder(path);
  }
  const fs::path name = file.filename();
  // These forms leave no file name to write: a path ending in a separator has an empty last part,
  // and "." or ".." names a folder.
  if (path.empty() || name.empty() || name == "." || name == "..")
    RefuseFolder(path);
  fs::path folder = file.parent_path();
  // A bare name such as "a.json" has no parent part; it means the current folder.
  if (folder.empty()) folder = ".";
  name_ = Utf8Path(name);
  folder_ = Utf8Path(folder);
  // Without FILE_SHARE_DELETE: the folder cannot be renamed or replaced
  // while it is held.
  const HANDLE handle = CreateFileW(
      folder.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE,
      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  BY_HANDLE_FILE_INFORMATION place{};
  if (handle == INVALID_HANDLE_VALUE ||
      !GetFileInformationByHandle(handle, &place) ||
      (place.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
    const DWORD reason = GetLastError();
    // handle_ is not set yet and a throwing constructor runs no destructor, so the handle is
    // closed here.
    if (handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
    throw Failure("cannot write " + Shown(path) + ": the folder " +
                  Shown(folder_) + ": " + SystemErrorText(reason) +
                  ".\nNothing was written; check the path.");
  }
  // Volume and index name the folder itself, so two spellings of one folder's path give equal
  // keys.
  key_.device = place.dwVolumeSerialNumber;
  key_.inode = (static_cast<std::uint64_t>(place.nFileIndexHigh) << 32) |
               place.nFileIndexLow;
  handle_ = reinterpret_cast<std::intptr_t>(handle);
}

HeldFolder::~HeldFolder() {
  const HANDLE handle = reinterpret_cast<HANDLE>(handle_);
  if (handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
}

Entry HeldFolder::LookAt(const std::string& name) const {
  Entry found;
  // FILE_FLAG_OPEN_REPARSE_POINT: a link at the name is looked at itself.
  const HANDLE file = CreateFileW(
      WidePath(Reach(name)).c_str(), FILE_READ_ATTRIBUTES,
      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
      OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS,
      nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    const DWORD reason = GetLastError();
    // Only these two answers mean that nothing is there, which the untouched Entry stands for. Any
    // other error is reported as kOther, so that an unreadable entry is not taken for a free name.
    if (reason == ERROR_FILE_NOT_FOUND || reason == ERROR_PATH_NOT_FOUND)
      return found;
    found.kind = Entry::Kind::kOther;
    found.what =
        "something that cannot be looked at (" + SystemErrorText(reason) + ")";
    return found;
  }
  FileIdentity identity;
  unsigned long attributes = 0;
  const bool known = IdentityOfHandle(file, &identity, &attributes);
  CloseHandle(file);
  if (!known) {
    found.kind = Entry::Kind::kOther;
    found.what = "something that cannot be looked at";
    return found;
  }
  // Tested before the folder attribute because a junction carries both, and it must count as a
  // link.
  if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
    found.kind = Entry::Kind::kOther;
    found.what = "a link (a reparse point)";
    return found;
  }
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    found.kind = Entry::Kind::kOther;
    found.what = "a folder";
    return found;
  }
  found.kind = Entry::Kind::kRegular;
  // For a regular file, mode carries the Windows attribute bits.
  found.mode = attributes;
  found.identity = identity;
  return found;
}

std::string HeldFolder::Reach(const std::string& name) const {
  // A root such as "C:\" already ends in a separator and gets no second one, while "C:\a" does.
  const bool separated = folder_.ends_with('/') || folder_.ends_with('\\');
  return folder_ + (separated ? "" : "\\") + name;
}

}  // namespace pdfcli
