/*
 * Fills a caller's buffer with the system's random bytes, piece by piece, and throws if any piece
 * fails.
 */
#include "web/random_bytes.h"

#include <windows.h>
// After windows.h, which it needs.
#include <bcrypt.h>

#include <algorithm>
#include <string>

#include "errors/command_error.h"
#include "text/system_error.h"

namespace pdfcli {

void FillRandom(unsigned char* bytes, std::size_t count) {
  while (count > 0) {
    // The minimum is taken in size_t, so the cast to 32-bit ULONG cannot cut a large count:
    // 1,500,000 bytes go as 1,048,576, then 451,424.
    const ULONG part =
        static_cast<ULONG>(std::min<std::size_t>(count, 1u << 20));
    const NTSTATUS status =
        BCryptGenRandom(nullptr, bytes, part, BCRYPT_USE_SYSTEM_PREFERRED_RNG);
    if (!BCRYPT_SUCCESS(status)) {
      throw Failure(
          "the system gives no random bytes for the web editor's secret: "
          "BCryptGenRandom failed (status " +
          std::to_string(static_cast<unsigned long>(status)) + ")");
    }
    bytes += part;
    count -= part;
  }
}

}  // namespace pdfcli
