// The nesting count of PDFSettingsInitialize and PDFSettingsTerminate: only
// the first call binds, only the last unbinds, and a failure is cleaned up by
// its matching terminate.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "binding/exports.h"
#include "binding/static_objects.h"
#include "frame/frame_support.h"
#include "support/host_test.h"

namespace {

// The interface names in the order in which the last terminate unregisters them.
const std::vector<std::string> kUnregistered = {"PDFSettingsStatics",
                                                "PDFSettingsInterface",
                                                "PDFSettingsVirtualInterface"};

class NestingTest : public HostTest {};

TEST_F(NestingTest, VersionIsTheSameBeforeDuringAndAfter) {
  EXPECT_EQ(PDFSettingsGetVersion(), 66304);
  ASSERT_EQ(PDFSettingsInitialize(pdfhost::Lookup()), 1);
  // The version has to be answered without any call into the host, even while the component is
  // bound.
  const std::uint64_t calls = pdfhost::CallCount();
  EXPECT_EQ(PDFSettingsGetVersion(), 66304);
  EXPECT_EQ(pdfhost::CallCount(), calls);
  PDFSettingsTerminate();
  EXPECT_EQ(PDFSettingsGetVersion(), 66304);
}

TEST_F(NestingTest, OnlyTheLastTerminateUnbinds) {
  ASSERT_EQ(PDFSettingsInitialize(pdfhost::Lookup()), 1);
  // Forgets the lookups of the first call, so that whatever the log holds afterwards comes from
  // the second.
  pdfhost::ClearLookupLog();
  ASSERT_EQ(PDFSettingsInitialize(pdfhost::Lookup()), 1);
  EXPECT_TRUE(pdfhost::LookupLog().empty());

  PDFSettingsTerminate();
  EXPECT_TRUE(pdfhost::UnregisterLog().empty());
  // The first terminate only lowers the count from 2 to 1, so the two core errors are still held.
  EXPECT_EQ(pdfhost::Live().errors, 2u);
  EXPECT_NE(KOB_T_NMT::HeldCoreError(0).Handle(), nullptr);

  PDFSettingsTerminate();
  EXPECT_EQ(pdfhost::UnregisterLog(), kUnregistered);
  EXPECT_EQ(pdfhost::Live().errors, 0u);
}

TEST_F(NestingTest, SecondCallAfterFailedFirstSucceedsWithoutBinding) {
  // Without this procedure the first call fails, but it has already raised the count to 1. The
  // next call therefore finds a count other than 0 and answers 1 without trying to bind.
  pdfhost::MissProcedure("KOB", "KOBIsMultiThreaded");
  ASSERT_EQ(PDFSettingsInitialize(pdfhost::Lookup()), 0);
  pdfhost::ClearLookupLog();
  const std::uint64_t calls = pdfhost::CallCount();

  EXPECT_EQ(PDFSettingsInitialize(pdfhost::Lookup()), 1);
  EXPECT_EQ(pdfhost::CallCount(), calls);

  PDFSettingsTerminate();
  EXPECT_TRUE(pdfhost::UnregisterLog().empty());
  // Two initialises need two terminates, although one of them failed: the count goes 2, 1, 0, and
  // the names are unregistered only at 0.
  PDFSettingsTerminate();
  EXPECT_EQ(pdfhost::UnregisterLog(), kUnregistered);
}

// The count runs 0, -1, 0, 1 through this test. Only the last initialise starts from 0, so it
// alone binds, and a single terminate is then enough to unbind.
TEST_F(NestingTest, TerminateFirstLeavesTheNextInitializeUnbound) {
  const std::uint64_t calls = pdfhost::CallCount();
  PDFSettingsTerminate();
  EXPECT_EQ(pdfhost::CallCount(), calls);

  // The count went to -1, so this call finds it not at 0.
  EXPECT_EQ(PDFSettingsInitialize(pdfhost::Lookup()), 1);
  EXPECT_EQ(pdfhost::CallCount(), calls);

  // Back at 0: the next call binds.
  ASSERT_EQ(PDFSettingsInitialize(pdfhost::Lookup()), 1);
  EXPECT_FALSE(LookedUp("KOB").empty());
  PDFSettingsTerminate();
  EXPECT_EQ(pdfhost::UnregisterLog(), kUnregistered);
}

TEST_F(NestingTest, FailedFirstCallIsCleanedUpAndTheNextOneBinds) {
  pdfhost::SetCoreErrorZeroMissing(true);
  ASSERT_EQ(PDFSettingsInitialize(pdfhost::Lookup()), 0);
  // A failed first call still has to be matched by a terminate. That brings the count back to 0,
  // which is what lets the next call bind.
  PDFSettingsTerminate();
  EXPECT_EQ(pdfhost::Live().errors, 0u);

  pdfhost::SetCoreErrorZeroMissing(false);
  pdfhost::ClearLookupLog();
  ASSERT_EQ(PDFSettingsInitialize(pdfhost::Lookup()), 1);
  EXPECT_EQ(LookedUp("KOB").size(), 5u);
  EXPECT_EQ(pdfhost::Live().errors, 2u);
  PDFSettingsTerminate();
}

}  // namespace
