// The shell folders of Windows, as the component asks for them, but
// without CSIDL_FLAG_CREATE: the configuration makes nothing.
#include "config/shell_folder.h"

#include <shlobj.h>
#include <windows.h>

#include <string>

#include "config/win32/registry_text.h"

namespace pdfcli {

ShellFolder ShellSettingsFolder(bool machine) {
  ShellFolder folder;
  folder.rule = machine ? "CSIDL_COMMON_APPDATA" : "CSIDL_APPDATA";
  wchar_t path[MAX_PATH] = {0};
  if (FAILED(SHGetFolderPathW(nullptr,
                              machine ? CSIDL_COMMON_APPDATA : CSIDL_APPDATA,
                              nullptr, 0, path))) {
    folder.problems.push_back(
        {"", 0, "the shell has no folder " + folder.rule + " for this user"});
    return folder;
  }
  folder.path = Utf8Of(path);
  if (folder.path.empty() || folder.path.back() != '\\') {
    folder.path.push_back('\\');
  }
  folder.path += "Norvane\\Norvane PDF\\Settings";
  folder.rule += "\\Norvane\\Norvane PDF\\Settings";
  return folder;
}

}  // namespace pdfcli
