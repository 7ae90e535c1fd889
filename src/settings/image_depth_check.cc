#include "settings/image_depth_check.h"

#include "pos/pos_number.h"
#include "settings/check_message.h"

namespace PDFSettingsImpl {
namespace {

constexpr double kDepths[] = {-1, 1, 2, 4, 8, 16};

bool IsDepth(double x) {
  for (double depth : kDepths) {
    if (x == depth) return true;
  }
  return false;
}

}  // namespace

int32_t CheckImageDepth(POSObject value, void*, KOBSharedBuffer message) {
  try {
    const KOB_T_NMT::CPOSNumber number(KOB_T_NMT::CPOSObject(value), false);
    if (IsDepth(number.Get())) return 1;
  } catch (...) {
    // Not a number, or no value: invalid.
  }
  WriteCheckMessage(message, kInvalidImageDepth);
  return 0;
}

}  // namespace PDFSettingsImpl
