// A fixture for in-process tests of the component's code: the component is
// initialised with the host stand-in's lookup function before the test and
// terminated after it, and then, as for every HostTest, the host must hold
// nothing the test left behind.
//
// Objects that hold host references must live inside the test body, so that
// they are gone before the component terminates.
//
// Also SweepFaults, which runs an operation with the 1st, 2nd, ... allocation
// of a resource failing until it succeeds, and after every run terminates the
// component (emptying its caches) and expects the host to hold nothing.
//
// Threads: single-threaded, like the host.
#ifndef PDFSETTINGS_TESTS_SUPPORT_COMPONENT_TEST_H
#define PDFSETTINGS_TESTS_SUPPORT_COMPONENT_TEST_H

#include <cstdint>
#include <exception>
#include <string>
#include <vector>

#include "binding/exports.h"
#include "pdfsettings/host.h"
#include "pdfsettings/host_procedures.h"
#include "pdfsettings/kob_abi.h"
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

// Runs op with the n-th allocation of resource failing, for n = 1, 2, ...,
// until a run succeeds. After each run the component is terminated, the host
// must report no leak, and the component is initialised again. Returns the
// what() text of every failed run, in order. op must make everything it uses
// and let it go before it returns or throws.
inline constexpr std::uint64_t kMaxSweep = 10000;

template <typename Op>
std::vector<std::string> SweepFaults(pdfhost::Resource resource, Op op) {
  std::vector<std::string> failures;
  for (std::uint64_t n = 1;; ++n) {
    pdfhost::FailNth(resource, n);
    bool succeeded = false;
    try {
      op();
      succeeded = true;
    } catch (const std::exception& e) {
      failures.emplace_back(e.what());
    }
    pdfhost::FailNth(resource, 0);
    PDFSettingsTerminate();
    EXPECT_EQ(pdfhost::LeakReport(), "") << "fault at allocation " << n;
    EXPECT_EQ(PDFSettingsInitialize(pdfhost::Lookup()), 1);
    if (succeeded) return failures;
    if (n == kMaxSweep) {
      ADD_FAILURE() << "still failing after " << n << " faults";
      return failures;
    }
  }
}

#endif  // PDFSETTINGS_TESTS_SUPPORT_COMPONENT_TEST_H
