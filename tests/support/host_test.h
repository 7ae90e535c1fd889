// The base fixture of every test that touches the host stand-in.
//
// A test derived from HostTest fails when, at its end, the host still holds
// anything the test made and did not give back: a string atom, a memory
// block, a container, a shared buffer or an error object. The host is then
// reset, so one test's leftovers never reach the next.
//
// Also: HostRefCount, the reference count the host keeps for a container,
// read through the container interface's DebugGetRefCountAddr.
//
// Threads: like the host, single-threaded.
#ifndef PDFSETTINGS_TESTS_SUPPORT_HOST_TEST_H
#define PDFSETTINGS_TESTS_SUPPORT_HOST_TEST_H

#include <gtest/gtest.h>

#include <cstdint>

#include "pdfsettings/host.h"
#include "pdfsettings/host_procedures.h"

class HostTest : public ::testing::Test {
 protected:
  // Expects an empty pdfhost::LeakReport(), then calls pdfhost::Reset().
  void TearDown() override;
};

// The host's reference count of a live container; -1 when the host has no
// count for it (a released or foreign handle).
inline int32_t HostRefCount(KOBContainer container) {
  static const pdfhost::ContainerProcs containers;
  const int32_t* count = containers.DebugGetRefCountAddr(container);
  return count != nullptr ? *count : -1;
}

#endif  // PDFSETTINGS_TESTS_SUPPORT_HOST_TEST_H
