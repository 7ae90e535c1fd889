// The message of a check procedure that found a value invalid: written into
// the shared buffer that the host's validator handed over, only when the
// message and its terminating zero byte fit with room to spare (the buffer's
// size is greater than the message's length plus one). A buffer that is too
// small, or no buffer at all, receives nothing.
//
// Ownership: the buffer stays the host's; a reference is held for the write.
// Failure: never throws; a buffer that cannot be reached receives nothing.
// Threads: unsynchronised, like every holder of host objects.
#ifndef PDFSETTINGS_SETTINGS_CHECK_MESSAGE_H
#define PDFSETTINGS_SETTINGS_CHECK_MESSAGE_H

#include "pdfsettings/kob_abi.h"

namespace PDFSettingsImpl {

void WriteCheckMessage(KOBSharedBuffer buffer, const char* message) noexcept;

}  // namespace PDFSettingsImpl

#endif  // PDFSETTINGS_SETTINGS_CHECK_MESSAGE_H
