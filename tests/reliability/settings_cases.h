// The sweep cases of the nine procedures of "PDFSettingsInterface", each
// with representative inputs: the press-quality example file (nested
// dictionaries, a KalderData tail, OtherNamespaces dictionaries), read from
// a file or a stream, the standard defaults as a dictionary, a change of
// two settings, and a target file in a folder of the test's own.
//
// Threads: one, like the host.
#ifndef PDFSETTINGS_TESTS_RELIABILITY_SETTINGS_CASES_H
#define PDFSETTINGS_TESTS_RELIABILITY_SETTINGS_CASES_H

#include <string>
#include <vector>

#include "reliability/allocation_sweep.h"

namespace reliability {

struct NamedCase {
  std::string name;
  CaseFactory make;
};

// The nine cases; folder is where Write's target lives (it must outlive
// the sweep).
std::vector<NamedCase> SettingsInterfaceCases(const std::string& folder);

}  // namespace reliability

#endif  // PDFSETTINGS_TESTS_RELIABILITY_SETTINGS_CASES_H
