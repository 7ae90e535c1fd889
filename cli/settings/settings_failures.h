// The validation failures that IsPDFSettingsValid and SetSettings answer,
// read out of their POS array: one per element, in the array's order, each
// the element's "Key" and "ErrorMsg" strings. An element of another shape
// gives empty texts rather than being dropped, so that the count stays
// right.
//
// Threads: like the host, single-threaded. Nothing throws but bad_alloc.
#ifndef PDFSETTINGS_CLI_SETTINGS_SETTINGS_FAILURES_H
#define PDFSETTINGS_CLI_SETTINGS_SETTINGS_FAILURES_H

#include <string>
#include <vector>

#include "component/host_api.h"

namespace pdfcli {

struct SettingsFailure {
  std::string key;
  std::string message;

  bool operator==(const SettingsFailure&) const = default;
};

std::vector<SettingsFailure> FailuresOf(const HostApi& host,
                                        POSObject failures);

}  // namespace pdfcli

#endif  // PDFSETTINGS_CLI_SETTINGS_SETTINGS_FAILURES_H
