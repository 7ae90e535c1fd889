/*
 * Keeps one process-wide pointer to the running validation's collector and forwards out-of-memory
 * notes to it.
 */
#include "settings/current_collector.h"

#include "settings/pos_validator_error_proc.h"

namespace PDFSettingsImpl {
namespace {

// Not owned: left set after its collector dies, it would make NoteOutOfMemory call into a dead
// object.
POSValidatorErrorProc* gCurrentCollector = nullptr;

}  // namespace

POSValidatorErrorProc* CurrentCollector() noexcept { return gCurrentCollector; }

void SetCurrentCollector(POSValidatorErrorProc* collector) noexcept {
  gCurrentCollector = collector;
}

void NoteOutOfMemory() noexcept {
  if (gCurrentCollector != nullptr) gCurrentCollector->NoteOutOfMemory();
}

}  // namespace PDFSettingsImpl
