// CheckImageDepth: the check procedure that settings validation registers
// for the schema type "ImageDepthParams".
//
// A value is valid when it is a number equal to -1, 1, 2, 4, 8 or 16
// exactly. Otherwise the answer is 0 with the message "Invalid ImageDepth"
// (see check_message.h for when it is written).
//
// Follows the host's check procedure contract: the value is lent for the
// call, the second argument is not used, no exception escapes; a value that
// is not a number, or no value, is invalid. When memory runs out during
// the check, the value is answered invalid and the current collector notes
// it (NoteOutOfMemory), so that the validation fails with std::bad_alloc
// instead of reporting a valid value as invalid.
// Threads: unsynchronised; called by the host during one validation.
#ifndef PDFSETTINGS_SETTINGS_IMAGE_DEPTH_CHECK_H
#define PDFSETTINGS_SETTINGS_IMAGE_DEPTH_CHECK_H

#include <cstdint>

#include "pdfsettings/kob_abi.h"

namespace PDFSettingsImpl {

inline constexpr const char* kInvalidImageDepth = "Invalid ImageDepth";

int32_t CheckImageDepth(POSObject value, void* unused, KOBSharedBuffer message);

}  // namespace PDFSettingsImpl

#endif  // PDFSETTINGS_SETTINGS_IMAGE_DEPTH_CHECK_H
