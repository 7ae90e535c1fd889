// CheckCompatibilityLevel: the check procedure that settings validation
// registers for the schema type "CompatibilityLevelParams".
//
// A value is valid when it is a number that equals 1.2, 1.3, 1.4, 1.5, 1.6
// or 1.7, either exactly or after rounding both to single precision, so that
// a level written by a program that keeps it as a float (1.2000001) passes.
// Otherwise the answer is 0 with the message "Invalid CompatibilityLevel"
// (see check_message.h for when it is written).
//
// Follows the host's check procedure contract: the value is lent for the
// call, the second argument is not used, no exception escapes; a value that
// is not a number, or no value, is invalid. When memory runs out during
// the check, the value is answered invalid and the current collector notes
// it (NoteOutOfMemory), so that the validation fails with std::bad_alloc
// instead of reporting a valid value as invalid.
// Threads: unsynchronised; called by the host during one validation.
#ifndef PDFSETTINGS_SETTINGS_COMPATIBILITY_LEVEL_CHECK_H
#define PDFSETTINGS_SETTINGS_COMPATIBILITY_LEVEL_CHECK_H

#include <cstdint>

#include "pdfsettings/kob_abi.h"

namespace PDFSettingsImpl {

inline constexpr const char* kInvalidCompatibilityLevel =
    "Invalid CompatibilityLevel";

int32_t CheckCompatibilityLevel(POSObject value, void* unused,
                                KOBSharedBuffer message);

}  // namespace PDFSettingsImpl

#endif  // PDFSETTINGS_SETTINGS_COMPATIBILITY_LEVEL_CHECK_H
