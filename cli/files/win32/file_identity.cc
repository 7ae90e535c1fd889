/*
 * Reads from Windows what tells one file from another, and one state of a file from a later one:
 * volume, file index, size and two times. IdentityOfHandle queries a handle that stays the
 * caller's; FindIdentity opens a path just long enough to ask the same questions. Failure comes
 * back as false or as an empty optional.
 */
#include "files/file_identity.h"

#include <windows.h>

#include "files/win32/handle_identity.h"
#include "files/win32/wide_path.h"

namespace pdfcli {
namespace {

std::int64_t Ticks(const LARGE_INTEGER& time) { return time.QuadPart; }

}  // namespace

bool IdentityOfHandle(void* handle, FileIdentity* identity,
                      unsigned long* attributes) {
  const HANDLE file = static_cast<HANDLE>(handle);
  // The volume serial number and file index; the times (with the change
  // time, which the last-write time alone does not give) and the size.
  BY_HANDLE_FILE_INFORMATION place{};
  FILE_BASIC_INFO times{};
  FILE_STANDARD_INFO size{};
  // Nothing is stored until all three queries have succeeded, so a failure leaves the caller's
  // identity and attributes as they were.
  if (!GetFileInformationByHandle(file, &place) ||
      !GetFileInformationByHandleEx(file, FileBasicInfo, &times,
                                    sizeof times) ||
      !GetFileInformationByHandleEx(file, FileStandardInfo, &size,
                                    sizeof size)) {
    return false;
  }
  identity->device = place.dwVolumeSerialNumber;
  // The index comes in two 32-bit halves. Widening the high one before the shift keeps its bits:
  // high 1 and low 5 give 4294967301.
  identity->inode = (static_cast<std::uint64_t>(place.nFileIndexHigh) << 32) |
                    place.nFileIndexLow;
  identity->size = static_cast<std::uint64_t>(size.EndOfFile.QuadPart);
  identity->modified = Ticks(times.LastWriteTime);
  identity->changed = Ticks(times.ChangeTime);
  if (attributes != nullptr) *attributes = place.dwFileAttributes;
  return true;
}

std::optional<FileIdentity> FindIdentity(const std::string& path) {
  const HANDLE file =
      CreateFileW(WidePath(path).c_str(), FILE_READ_ATTRIBUTES,
                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return std::nullopt;
  FileIdentity identity;
  const bool known = IdentityOfHandle(file, &identity, nullptr);
  // Closed before the result is looked at, so both outcomes release the handle.
  CloseHandle(file);
  if (!known) return std::nullopt;
  return identity;
}

}  // namespace pdfcli
