// The component's one diagnostic channel: a message text handed to the
// broker's KOBReportError. Dropped when that procedure is not bound.
#ifndef PDFSETTINGS_BINDING_REPORT_H
#define PDFSETTINGS_BINDING_REPORT_H

namespace KOB_T_NMT {

void ReportToHost(const char* text) noexcept;

}  // namespace KOB_T_NMT

#endif  // PDFSETTINGS_BINDING_REPORT_H
