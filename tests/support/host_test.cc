/*
 * Reads the leak report before the reset can clear it.
 */
#include "support/host_test.h"

void HostTest::TearDown() {
  EXPECT_EQ(pdfhost::LeakReport(), "");
  pdfhost::Reset();
}
