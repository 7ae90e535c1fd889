/*
 * Rethrows the exception in flight so that it can be sorted by type, std::bad_alloc ahead of its
 * base std::exception.
 */
#include "binding/procedure_rule.h"

namespace KOB_T_NMT {

void ReportCurrentException() noexcept {
  try {
    throw;
  } catch (const std::bad_alloc&) {
    ReportToHost("bad allocation");
  } catch (const std::exception& e) {
    ReportToHost(e.what());
  } catch (...) {
    ReportToHost("unknown KOB error");
  }
}

}  // namespace KOB_T_NMT
