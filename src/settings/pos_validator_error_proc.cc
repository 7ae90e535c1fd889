#include "settings/pos_validator_error_proc.h"

#include "settings/current_collector.h"

namespace PDFSettingsImpl {

// Clears without checking which collector is current, so two collectors must not overlap.
POSValidatorErrorProc::~POSValidatorErrorProc() {
  SetCurrentCollector(nullptr);
}

}  // namespace PDFSettingsImpl
