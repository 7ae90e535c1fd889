// The base fixture of every test that touches the host stand-in.
//
// A test derived from HostTest fails when, at its end, the host still holds
// anything the test made and did not give back: a string atom, a memory
// block, a container, a shared buffer or an error object. The host is then
// reset, so one test's leftovers never reach the next.
//
// Threads: like the host, single-threaded.
#ifndef PDFSETTINGS_TESTS_SUPPORT_HOST_TEST_H
#define PDFSETTINGS_TESTS_SUPPORT_HOST_TEST_H

#include <gtest/gtest.h>

#include "pdfsettings/host.h"

class HostTest : public ::testing::Test {
 protected:
  // Expects an empty pdfhost::LeakReport(), then calls pdfhost::Reset().
  void TearDown() override;
};

#endif  // PDFSETTINGS_TESTS_SUPPORT_HOST_TEST_H
