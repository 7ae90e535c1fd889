#include "settings/image_depth_check.h"

#include <new>

#include "pos/pos_number.h"
#include "settings/check_message.h"
#include "settings/current_collector.h"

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
  } catch (const std::bad_alloc&) {
    // Memory ran out, which says nothing about the value: the validation
    // fails with it once the host's validator returns.
    NoteOutOfMemory();
  } catch (...) {
    // Not a number, or no value: invalid.
  }
  WriteCheckMessage(message, kInvalidImageDepth);
  return 0;
}

}  // namespace PDFSettingsImpl
