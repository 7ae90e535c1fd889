#include "settings/current_collector.h"

namespace PDFSettingsImpl {
namespace {

POSValidatorErrorProc* gCurrentCollector = nullptr;

}  // namespace

POSValidatorErrorProc* CurrentCollector() noexcept { return gCurrentCollector; }

void SetCurrentCollector(POSValidatorErrorProc* collector) noexcept {
  gCurrentCollector = collector;
}

}  // namespace PDFSettingsImpl
