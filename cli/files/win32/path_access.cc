#include "files/path_access.h"

#include <windows.h>

#include "files/native_path.h"
#include "text/system_error.h"

namespace pdfcli {

PathLook LookAt(const std::string& path) {
  const DWORD attributes = GetFileAttributesW(NativePath(path).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    return {PathKind::kNone, SystemErrorText(LastSystemError())};
  }
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) return {PathKind::kFolder, {}};
  if (attributes & FILE_ATTRIBUTE_DEVICE) return {PathKind::kOther, {}};
  return {PathKind::kFile, {}};
}

std::string OpenProblem(const std::string& path, bool writing) {
  const std::filesystem::path native = NativePath(path);
  if (writing) {
    const DWORD attributes = GetFileAttributesW(native.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES &&
        (attributes & FILE_ATTRIBUTE_READONLY)) {
      return "the file is read-only (its read-only attribute is set)";
    }
  }
  // A replacement needs the file's deletion let in as well: a program that
  // holds it open without delete sharing stops it.
  const HANDLE file = CreateFileW(
      native.c_str(), writing ? GENERIC_WRITE | DELETE : GENERIC_READ,
      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return SystemErrorText(LastSystemError());
  CloseHandle(file);
  return {};
}

// A folder's read-only attribute does not stop files being made in it; the
// make itself reports a denied access.
std::string FolderWriteProblem(const std::string&) { return {}; }

}  // namespace pdfcli
