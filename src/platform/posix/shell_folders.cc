// SHGetFolderPathW of platform/shell_folders.h over the XDG configuration
// bases.

#include "platform/shell_folders.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <new>
#include <optional>
#include <string>

#include "platform/posix/config_dirs.h"
#include "platform/posix/system_calls.h"
#include "platform/posix/utf_strings.h"

namespace platform::posix {
namespace {

// The form Windows gives a Win32 error as an HRESULT: 0x8007 above, the error code in the low 16
// bits.
constexpr HRESULT kPathTooLong =
    static_cast<HRESULT>(0x80070000u | ERROR_FILENAME_EXCED_RANGE);
constexpr HRESULT kOutOfMemory = static_cast<HRESULT>(0x8007000Eu);

// Makes the folder and its missing parents, stopping at the first level
// that cannot be made.
void MakeFolders(const std::string& path, mode_t mode) {
  // Searching from 1 passes over the leading slash: /a/b makes /a first, then /a/b when no further
  // slash is found.
  for (std::size_t end = path.find('/', 1);; end = path.find('/', end + 1)) {
    std::string level = path.substr(0, end);
    // EEXIST is no failure, since the upper levels are usually there already.
    if (sys::MakeDirectory(level.c_str(), mode) != 0 && errno != EEXIST) {
      return;
    }
    if (end == std::string::npos) return;
  }
}

HRESULT FolderPath(int csidl, DWORD flags, HANDLE token, LPWSTR out) {
  if (out == nullptr || token != nullptr ||
      (flags != SHGFP_TYPE_CURRENT && flags != SHGFP_TYPE_DEFAULT)) {
    return E_INVALIDARG;
  }
  std::optional<std::string> base;
  mode_t mode = 0;
  switch (csidl & ~CSIDL_FLAG_MASK) {
    case CSIDL_APPDATA:
      base = UserConfigBase();
      mode = 0700;
      break;
    case CSIDL_COMMON_APPDATA:
      base = MachineConfigBase();
      mode = 0755;
      break;
    default:
      return E_INVALIDARG;
  }
  std::u16string wide;
  if (!base || !ToUtf16(*base, wide)) return E_FAIL;
  // MAX_PATH counts the terminator, so the longest path that fits has MAX_PATH - 1 units.
  if (wide.size() >= MAX_PATH) return kPathTooLong;
  // Comes after the length check, so that a path that cannot be returned leaves no new folders
  // behind.
  if ((csidl & CSIDL_FLAG_CREATE) != 0) MakeFolders(*base, mode);
  std::copy(wide.begin(), wide.end(), out);
  out[wide.size()] = u'\0';
  return S_OK;
}

}  // namespace
}  // namespace platform::posix

HRESULT SHGetFolderPathW(HWND /*hwnd*/, int csidl, HANDLE hToken, DWORD dwFlags,
                         LPWSTR pszPath) {
  // Emptied first, so that on failure the caller finds an empty string and not what the buffer
  // held before.
  if (pszPath != nullptr) pszPath[0] = u'\0';
  try {
    return platform::posix::FolderPath(csidl, dwFlags, hToken, pszPath);
  } catch (const std::bad_alloc&) {
    return platform::posix::kOutOfMemory;
  }
}
