/*
 * Reads the report procedure from the binding on each call and skips a null one.
 */
#include "binding/report.h"

#include "binding/binding_state.h"

namespace KOB_T_NMT {

void ReportToHost(const char* text) noexcept {
  const KOBReportError report = Binding().reportError;
  if (report != nullptr) report(text);
}

}  // namespace KOB_T_NMT
