// The sweep cases of the two procedures of "PDFSettingsStatics", over a
// machine of the test's own: an admin and a user folder named by the two
// registry files, with settings files in both (a name in both folders, a
// read-only user file, a sub-folder that is walked), name overrides for the
// application "SampleApp" (one of them renaming a user file) and "ShowHide"
// flags. The settings list may
// contain failures on purpose, so a successful list is judged by its
// invariants, not by equality: entries only from files that were walked, in
// walk order, names unique, admin entries read-only, each name either the
// fault-free one or the file's own (an override not applied), and a renamed
// entry always read-only.
//
// Threads: one, like the host.
#ifndef PDFSETTINGS_TESTS_RELIABILITY_STATICS_CASES_H
#define PDFSETTINGS_TESTS_RELIABILITY_STATICS_CASES_H

#include <string>
#include <vector>

#include "pdfsettings/kob_abi.h"

#include "reliability/settings_cases.h"

namespace reliability {

// One list entry, read through the host alone.
struct Entry {
  std::string name;
  std::string path;
  double readOnly = -1;
  bool showHide = false;
  std::string flags;  // "Webbrel=1 " and so on, in application order
};
std::vector<Entry> Entries(POSObject list);

// The machine under root, made when this is made (root must outlive it and
// the sweep). On POSIX HOME, the XDG and registry variables point into root;
// on Windows the registry lines are real keys of the process's registry
// (support/registry_scene.h), deleted again, with the settings folders below
// the shell folders, when this goes.
class StaticsMachine {
 public:
  explicit StaticsMachine(const std::string& root);
  StaticsMachine(const StaticsMachine&) = delete;
  StaticsMachine& operator=(const StaticsMachine&) = delete;
  ~StaticsMachine();
};

std::vector<NamedCase> SettingsStaticsCases(const std::string& root);

}  // namespace reliability

#endif  // PDFSETTINGS_TESTS_RELIABILITY_STATICS_CASES_H
