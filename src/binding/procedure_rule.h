// The rule every procedure the component registers runs in: no exception
// leaves it. An exception derived from std::exception has its what() text
// reported to the host (std::bad_alloc of any origin as "bad allocation"),
// any other exception the text "unknown KOB error"; the procedure then
// answers its failure value.
#ifndef PDFSETTINGS_BINDING_PROCEDURE_RULE_H
#define PDFSETTINGS_BINDING_PROCEDURE_RULE_H

#include <exception>
#include <new>
#include <utility>

#include "binding/report.h"

namespace KOB_T_NMT {

// Reports the exception in flight; call only from inside a catch block.
void ReportCurrentException() noexcept;

template <typename Result, typename Body>
Result RunProcedure(Result failureValue, Body&& body) noexcept {
  try {
    return std::forward<Body>(body)();
  } catch (...) {
    ReportCurrentException();
    return failureValue;
  }
}

}  // namespace KOB_T_NMT

#endif  // PDFSETTINGS_BINDING_PROCEDURE_RULE_H
