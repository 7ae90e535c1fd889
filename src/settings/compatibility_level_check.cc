#include "settings/compatibility_level_check.h"

#include <cmath>

#include <new>

#include "pos/pos_number.h"
#include "settings/check_message.h"
#include "settings/current_collector.h"

namespace PDFSettingsImpl {
namespace {

constexpr double kLevels[] = {1.2, 1.3, 1.4, 1.5, 1.6, 1.7};

bool IsLevel(double x) {
  // Only values near the levels are rounded: a double far outside the range
  // of float must not be converted.
  if (!(std::fabs(x) <= 2.0)) return false;
  const float rounded = static_cast<float>(x);
  for (double level : kLevels) {
    if (x == level || rounded == static_cast<float>(level)) return true;
  }
  return false;
}

}  // namespace

int32_t CheckCompatibilityLevel(POSObject value, void*,
                                KOBSharedBuffer message) {
  try {
    const KOB_T_NMT::CPOSNumber number(KOB_T_NMT::CPOSObject(value), false);
    if (IsLevel(number.Get())) return 1;
  } catch (const std::bad_alloc&) {
    // Memory ran out, which says nothing about the value: the validation
    // fails with it once the host's validator returns.
    NoteOutOfMemory();
  } catch (...) {
    // Not a number, or no value: invalid.
  }
  WriteCheckMessage(message, kInvalidCompatibilityLevel);
  return 0;
}

}  // namespace PDFSettingsImpl
