// A fixture for in-process tests of the component's code: the component is
// initialised with the host stand-in's lookup function before the test and
// terminated after it, and then, as for every HostTest, the host must hold
// nothing the test left behind.
//
// Objects that hold host references must live inside the test body, so that
// they are gone before the component terminates.
//
// Brings SweepFaults (support/fault_sweep.h) along, the allocation-failure
// sweep that ComponentTests use.
//
// Threads: single-threaded, like the host.
#ifndef PDFSETTINGS_TESTS_SUPPORT_COMPONENT_TEST_H
#define PDFSETTINGS_TESTS_SUPPORT_COMPONENT_TEST_H

#include "binding/exports.h"
#include "pdfsettings/host.h"
#include "pdfsettings/host_procedures.h"
#include "pdfsettings/kob_abi.h"
#include "support/fault_sweep.h"
#include "support/host_test.h"

class ComponentTest : public HostTest {
 protected:
  void SetUp() override {
    ASSERT_EQ(PDFSettingsInitialize(pdfhost::Lookup()), 1);
  }
  void TearDown() override {
    PDFSettingsTerminate();
    HostTest::TearDown();
  }
};

#endif  // PDFSETTINGS_TESTS_SUPPORT_COMPONENT_TEST_H
