// Host POS objects made straight through the host's procedures, bypassing
// the wrappers: handles that come without a reference, as a POS procedure
// returns them, for tests of how the wrappers take them. Every handle made
// here must be taken by a wrapper, or the host reports it as a leak.
#ifndef PDFSETTINGS_TESTS_POS_RAW_POS_H
#define PDFSETTINGS_TESTS_POS_RAW_POS_H

#include "pdfsettings/host.h"
#include "pdfsettings/kob_abi.h"

inline POSObject RawNumber(double value) {
  static const auto make = pdfhost::Find<POSNumberNewPOSNumberProc>(
      "POSNumberInterface", "NewPOSNumber", "POSNumberNewPOSNumberProc");
  return make(value);
}

inline POSObject RawDict() {
  static const auto make = pdfhost::Find<POSDictNewPOSDictProc>(
      "POSDictInterface", "NewPOSDict", "POSDictNewPOSDictProc");
  return make();
}

#endif  // PDFSETTINGS_TESTS_POS_RAW_POS_H
