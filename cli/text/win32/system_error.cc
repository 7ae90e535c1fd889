/*
 * Fetches the thread's last Windows error and words a code. Two codes for a file in use get fixed
 * advice; the rest go through FormatMessageW, conversion to UTF-8 and trimming.
 */
#include "text/system_error.h"

#include <windows.h>

#include <string_view>

#include "text/utf8.h"

namespace pdfcli {

unsigned long LastSystemError() { return GetLastError(); }

std::string SystemErrorText(unsigned long code) {
  if (code == ERROR_SHARING_VIOLATION || code == ERROR_LOCK_VIOLATION) {
    return "it is open in another program that does not allow it to be "
           "replaced; close it and try again";
  }
  // With FORMAT_MESSAGE_ALLOCATE_BUFFER the system stores a buffer's address here, hence the cast
  // of &text; LocalFree must release it.
  wchar_t* text = nullptr;
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
          FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, static_cast<DWORD>(code), 0, reinterpret_cast<LPWSTR>(&text), 0,
      nullptr);
  std::string words;
  if (length > 0) {
    const std::wstring_view wide(text, length);
    words = Utf16ToUtf8(std::u16string(wide.begin(), wide.end()));
  }
  if (text != nullptr) LocalFree(text);
  // System messages usually end in a full stop and a line break, which would split the text from
  // the number.
  while (!words.empty() && (words.back() == '\n' || words.back() == '\r' ||
                            words.back() == ' ' || words.back() == '.')) {
    words.pop_back();
  }
  const std::string number = "Windows error " + std::to_string(code);
  return words.empty() ? number : words + " (" + number + ")";
}

}  // namespace pdfcli
