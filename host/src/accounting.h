// The host's books on calls and misuse, shared by all host services.
//
// The armed half of ShouldFail (declared in object_model.h, with the fault
// plan of FailNth) lives here; the call counter of CountCall is inline in
// object_model.h. Misuse is a handle given back that is not alive (a second
// Release, a Free of a block never allocated); every service records it here so
// that a test sees it in LeakReport() instead of the host hiding a fault of its
// caller.
//
// Threads: single-threaded, like the whole host.
#ifndef PDFSETTINGS_HOST_ACCOUNTING_H
#define PDFSETTINGS_HOST_ACCOUNTING_H

#include <string>

namespace pdfhost::internal {

// Notes one misuse, unless the host is resetting (Reset gives back objects in
// an order of its own, so a release during Reset may find its object gone).
void RecordMisuse(std::string what);

// True while Reset runs.
bool Resetting();
void SetResetting(bool resetting);

// Forgets call counts, allocation counts, armed faults and misuse.
void ResetAccounting();

}  // namespace pdfhost::internal

#endif  // PDFSETTINGS_HOST_ACCOUNTING_H
