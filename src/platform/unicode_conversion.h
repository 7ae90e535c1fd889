// UTF-16 to 8-bit text: WideCharToMultiByte, as far as the component uses it
// (code page CP_UTF8).
//
// On Windows this is the system's own call. Elsewhere the seam gives it with
// the Windows behaviour for CP_UTF8:
// - cchWideChar -1 takes the text up to and including its zero unit (the
//   zero is converted and counted); a positive count takes that many units
//   as they are; 0 or less than -1 fails with ERROR_INVALID_PARAMETER.
// - cbMultiByte 0 converts nothing and returns the number of bytes the
//   conversion needs; otherwise the bytes go to lpMultiByteStr and their
//   number is returned. A buffer that is too small returns 0 with
//   ERROR_INSUFFICIENT_BUFFER (what it holds then is unspecified).
// - dwFlags 0: a lone surrogate becomes U+FFFD (EF BF BD), counted as three
//   bytes. WC_ERR_INVALID_CHARS instead fails with
//   ERROR_NO_UNICODE_TRANSLATION. Any other flag fails with
//   ERROR_INVALID_FLAGS.
// - another code page, a null text, a negative cbMultiByte, a null buffer
//   with a nonzero cbMultiByte, or a non-null lpDefaultChar or
//   lpUsedDefaultChar (which CP_UTF8 does not take) fail with
//   ERROR_INVALID_PARAMETER.
// - a result longer than INT_MAX bytes fails with ERROR_INSUFFICIENT_BUFFER.
// Failures return 0 and set the thread's last error (platform/last_error.h).
//
// Threads: no shared state.
#ifndef PDFSETTINGS_PLATFORM_UNICODE_CONVERSION_H
#define PDFSETTINGS_PLATFORM_UNICODE_CONVERSION_H

#include "platform/last_error.h"
#include "platform/win_types.h"

#if !defined(_WIN32)

#define CP_UTF8 65001u
#define WC_ERR_INVALID_CHARS 0x00000080u

int WideCharToMultiByte(UINT CodePage, DWORD dwFlags, LPCWSTR lpWideCharStr,
                        int cchWideChar, LPSTR lpMultiByteStr, int cbMultiByte,
                        LPCSTR lpDefaultChar, BOOL* lpUsedDefaultChar);

#endif

#endif  // PDFSETTINGS_PLATFORM_UNICODE_CONVERSION_H
