#include "web/browser_start.h"

#include <windows.h>
// After windows.h, which it needs.
#include <objbase.h>
#include <shellapi.h>

#include "files/win32/wide_path.h"
#include "text/system_error.h"

namespace pdfcli {

BrowserStart::BrowserStart(const std::string& path, std::ostream& err) {
  // The shell may hand the file to a handler that uses COM; it asks for a
  // single-threaded apartment on the calling thread.
  const HRESULT com = CoInitializeEx(
      nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
  const std::wstring wide = WidePath(path);
  const auto started = reinterpret_cast<INT_PTR>(ShellExecuteW(
      nullptr, L"open", wide.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
  if (started <= 32) {
    // ShellExecuteW answers an error number of its own below 32; the
    // thread's last error says it in the system's words.
    err << "pdfsettings: cannot open the browser on the launcher file ("
        << SystemErrorText(GetLastError())
        << "); open the address above in your browser\n";
  }
  if (SUCCEEDED(com)) CoUninitialize();
}

// The browser runs on its own: nothing is left to collect.
BrowserStart::~BrowserStart() = default;

}  // namespace pdfcli
