// GetShellSettingsDirectory: the settings folder below a shell folder.
#include "binding/errors.h"
#include "filemgmt/settings_folders.h"
#include "filemgmt/wide_text.h"
#include "platform/path_separator.h"
#include "platform/shell_folders.h"

namespace {

using platform::kPathSeparator;

constexpr WCHAR kSuffix[] = {
    'N', 'o', 'r', 'v', 'a', 'n', 'e', kPathSeparator, 'N', 'o', 'r', 'v',
    'a', 'n', 'e', ' ', 'P', 'D', 'F', kPathSeparator, 'S', 'e', 't', 't',
    'i', 'n', 'g', 's'};

}  // namespace

SharedUnicodeString GetShellSettingsDirectory(int directoryType) {
  int folder = 0;
  if (directoryType == kAllUsersDirectory) {
    folder = CSIDL_COMMON_APPDATA | CSIDL_FLAG_CREATE;
  } else if (directoryType == kCurrentUserDirectory) {
    folder = CSIDL_APPDATA | CSIDL_FLAG_CREATE;
  } else {
    KOB_T_NMT::ThrowPDFSettingsError("Internal error: Unknown directory type",
                                     7);
  }
  WCHAR shellFolder[MAX_PATH] = {};
  if (FAILED(SHGetFolderPathW(nullptr, folder, nullptr, 0, shellFolder))) {
    KOB_T_NMT::ThrowPDFSettingsError("Internal error: SHGetFolderPathW Failed",
                                     7);
  }
  // The separator goes into the composed text, never into the shell's
  // buffer, so a folder of MAX_PATH - 1 units still gets it.
  WideText path(shellFolder, shellFolder + WideLength(shellFolder, MAX_PATH));
  if (path.empty() || path.back() != kPathSeparator) {
    path.push_back(kPathSeparator);
  }
  path.insert(path.end(), std::begin(kSuffix), std::end(kSuffix));
  return MakeSharedUnicodeString(path.data(), path.size());
}
