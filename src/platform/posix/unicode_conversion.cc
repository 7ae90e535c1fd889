/*
 * Implements the CP_UTF8 case of WideCharToMultiByte on top of Utf16ToUtf8. Arguments are rejected
 * first, then the unit count is settled, and one conversion both measures and writes. The length
 * it returns decides between success and an error. Failures leave through Fail, which sets the
 * last error and gives 0.
 */
#include "platform/unicode_conversion.h"

#include <climits>
#include <cstddef>

#include "platform/posix/utf16.h"

namespace {

int Fail(DWORD error) {
  SetLastError(error);
  return 0;
}

}  // namespace

int WideCharToMultiByte(UINT CodePage, DWORD dwFlags, LPCWSTR lpWideCharStr,
                        int cchWideChar, LPSTR lpMultiByteStr, int cbMultiByte,
                        LPCSTR lpDefaultChar, BOOL* lpUsedDefaultChar) {
  if (CodePage != CP_UTF8 || lpWideCharStr == nullptr || cchWideChar == 0 ||
      cchWideChar < -1 || cbMultiByte < 0 ||
      (lpMultiByteStr == nullptr && cbMultiByte != 0) ||
      lpDefaultChar != nullptr || lpUsedDefaultChar != nullptr) {
    return Fail(ERROR_INVALID_PARAMETER);
  }
  if ((dwFlags & ~DWORD{WC_ERR_INVALID_CHARS}) != 0) {
    return Fail(ERROR_INVALID_FLAGS);
  }
  // For -1 this cast gives a huge value, which the branch below replaces before it is used.
  std::size_t units = static_cast<std::size_t>(cchWideChar);
  if (cchWideChar == -1) {
    units = 0;
    while (lpWideCharStr[units] != u'\0') ++units;
    ++units;  // the terminator is converted too
  }
  platform::posix::BadUnits bad = (dwFlags & WC_ERR_INVALID_CHARS) != 0
                                      ? platform::posix::BadUnits::kRefuse
                                      : platform::posix::BadUnits::kReplace;
  std::size_t capacity = static_cast<std::size_t>(cbMultiByte);
  std::size_t length = platform::posix::Utf16ToUtf8(
      lpWideCharStr, units, lpMultiByteStr, capacity, bad);
  // kRefused is SIZE_MAX, so it must be tested before the INT_MAX check, which would otherwise
  // report it as a buffer that is too small.
  if (length == platform::posix::kRefused) {
    return Fail(ERROR_NO_UNICODE_TRANSLATION);
  }
  if (length > static_cast<std::size_t>(INT_MAX)) {
    return Fail(ERROR_INSUFFICIENT_BUFFER);
  }
  // The length counts the whole result even when it did not fit, so a value above capacity means
  // the output was cut short.
  if (cbMultiByte != 0 && length > capacity) {
    return Fail(ERROR_INSUFFICIENT_BUFFER);
  }
  return static_cast<int>(length);
}
