#include "component/executable_location.h"

#include <windows.h>

#include <string>

namespace pdfcli {

const char kComponentFileName[] = "pdfsettings.dll";

std::filesystem::path ExecutableFolder() {
  std::wstring self(MAX_PATH, L'\0');
  for (;;) {
    DWORD length = GetModuleFileNameW(nullptr, self.data(),
                                      static_cast<DWORD>(self.size()));
    if (length == 0) return {};
    if (length < self.size()) {
      self.resize(length);
      return std::filesystem::path(self).parent_path();
    }
    self.resize(self.size() * 2);
  }
}

}  // namespace pdfcli
