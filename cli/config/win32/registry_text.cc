/*
 * Converts text between UTF-8 and wide strings by way of UTF-16 units, and words a system status
 * as one trimmed line.
 */
#include "config/win32/registry_text.h"

#include <windows.h>

#include <optional>

#include "text/utf8.h"

namespace pdfcli {

std::wstring WideOf(std::string_view utf8) {
  const std::optional<std::u16string> units =
      Utf8ToUtf16(WithReplacements(utf8));
  // wchar_t has 16 bits on Windows, so units copy one to one, surrogate pairs included.
  return units ? std::wstring(units->begin(), units->end()) : std::wstring();
}

std::string Utf8Of(std::wstring_view wide) {
  return Utf16ToUtf8(std::u16string(wide.begin(), wide.end()));
}

std::string StatusText(long status) {
  wchar_t* text = nullptr;
  // With ALLOCATE_BUFFER the system stores its own buffer's address in text, hence the cast and
  // the LocalFree below.
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
          FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, static_cast<DWORD>(status), 0, reinterpret_cast<LPWSTR>(&text),
      0, nullptr);
  std::string message = length > 0 ? Utf8Of(std::wstring_view(text, length))
                                   : "error " + std::to_string(status);
  if (text != nullptr) LocalFree(text);
  while (!message.empty() &&
         (message.back() == '\n' || message.back() == '\r')) {
    message.pop_back();
  }
  return message;
}

}  // namespace pdfcli
