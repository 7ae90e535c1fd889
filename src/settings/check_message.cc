#include "settings/check_message.h"

#include <cstring>

#include "binding/shared_buffer.h"

namespace PDFSettingsImpl {

void WriteCheckMessage(KOBSharedBuffer buffer, const char* message) noexcept {
  if (buffer == nullptr) return;
  try {
    const KOB_T_NMT::CKOBSharedBuffer held =
        KOB_T_NMT::CKOBSharedBuffer::Share(buffer);
    const std::size_t length = std::strlen(message);
    if (held.Bytes() != nullptr && held.Size() > length + 1) {
      std::memcpy(held.Bytes(), message, length + 1);
    }
  } catch (...) {
    // The value is reported invalid all the same, with the host's generic
    // message.
  }
}

}  // namespace PDFSettingsImpl
