// A fixture for in-process tests of the component's code: the component is
// initialised with the host stand-in's lookup function before the test and
// terminated after it, and then, as for every HostTest, the host must hold
// nothing the test left behind.
//
// Objects that hold host references must live inside the test body, so that
// they are gone before the component terminates.
//
// Also: HostRefCount, the reference count the host keeps for a container,
// read through the container interface's DebugGetRefCountAddr.
//
// Threads: single-threaded, like the host.
#ifndef PDFSETTINGS_TESTS_SUPPORT_COMPONENT_TEST_H
#define PDFSETTINGS_TESTS_SUPPORT_COMPONENT_TEST_H

#include <cstdint>

#include "pdfsettings/host.h"
#include "pdfsettings/kob_abi.h"
#include "support/host_test.h"

extern "C" int32_t PDFSettingsInitialize(KOBLookupProc lookup);
extern "C" void PDFSettingsTerminate(void);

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

// The host's reference count of a live container; -1 when the host has no
// count for it (a released or foreign handle).
inline int32_t HostRefCount(KOBContainer container) {
  static const auto refCountAddr = pdfhost::Find<KOBGetRefCountAddrProc>(
      "KOBContainerInterface", "DebugGetRefCountAddr",
      "KOBGetRefCountAddrProc");
  const int32_t* count = refCountAddr(container);
  return count != nullptr ? *count : -1;
}

#endif  // PDFSETTINGS_TESTS_SUPPORT_COMPONENT_TEST_H
