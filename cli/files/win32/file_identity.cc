#include "files/file_identity.h"

#include <windows.h>

#include "files/win32/wide_path.h"

namespace pdfcli {
namespace {

std::int64_t Ticks(const LARGE_INTEGER& time) { return time.QuadPart; }

}  // namespace

std::optional<FileIdentity> FindIdentity(const std::string& path) {
  const HANDLE file =
      CreateFileW(WidePath(path).c_str(), FILE_READ_ATTRIBUTES,
                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return std::nullopt;
  // The volume serial number and file index; the times (with the change
  // time, which the last-write time alone does not give) and the size.
  BY_HANDLE_FILE_INFORMATION place{};
  FILE_BASIC_INFO times{};
  FILE_STANDARD_INFO size{};
  const bool known =
      GetFileInformationByHandle(file, &place) &&
      GetFileInformationByHandleEx(file, FileBasicInfo, &times, sizeof times) &&
      GetFileInformationByHandleEx(file, FileStandardInfo, &size, sizeof size);
  CloseHandle(file);
  if (!known) return std::nullopt;
  FileIdentity identity;
  identity.device = place.dwVolumeSerialNumber;
  identity.inode = (static_cast<std::uint64_t>(place.nFileIndexHigh) << 32) |
                   place.nFileIndexLow;
  identity.size = static_cast<std::uint64_t>(size.EndOfFile.QuadPart);
  identity.modified = Ticks(times.LastWriteTime);
  identity.changed = Ticks(times.ChangeTime);
  return identity;
}

}  // namespace pdfcli
