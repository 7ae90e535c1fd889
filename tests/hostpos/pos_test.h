// The fixture of the POS service tests: a HostTest (no leak may be left at
// the end) with every POS procedure looked up as a component does.
#ifndef PDFSETTINGS_TESTS_HOSTPOS_POS_TEST_H
#define PDFSETTINGS_TESTS_HOSTPOS_POS_TEST_H

#include "hostpos/pos_api.h"
#include "support/host_test.h"

class PosTest : public HostTest {
 protected:
  hostpos::PosApi api = hostpos::LookUpPosApi();

  // Holds `object` for the rest of the test.
  hostpos::Held Hold(KOBContainer object) { return {api, object}; }
};

#endif  // PDFSETTINGS_TESTS_HOSTPOS_POS_TEST_H
