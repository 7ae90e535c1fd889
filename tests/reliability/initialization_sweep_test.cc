// Initialisation against a host that lacks one thing: each lookup that the
// bootstrap makes answered null, each registration row of the component's
// own interfaces refused, and core error 0 missing. Each point runs in a
// process of its own (the bootstrap leaves state behind by design).
// PDFSettingsInitialize must answer 0 without a report, and the matching
// PDFSettingsTerminate must give back everything the failed attempt took.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "binding/exports.h"
#include "pdfsettings/host.h"
#include "support/host_test.h"

namespace {

// The lookups of a bootstrap and the rows registered, found by a fault-free
// initialisation (then undone, the host reset).
struct CleanStart {
  std::vector<pdfhost::LookupRecord> lookups;
  std::size_t rows = 0;
};

CleanStart Observe() {
  CleanStart start;
  pdfhost::ClearLookupLog();
  EXPECT_EQ(PDFSettingsInitialize(pdfhost::Lookup()), 1);
  start.lookups = pdfhost::LookupLog();
  start.rows = pdfhost::RegisteredRows().size();
  PDFSettingsTerminate();
  EXPECT_EQ(pdfhost::LeakReport(), "");
  pdfhost::Reset();
  return start;
}

void ExpectFailedInitialisationCleansUp() {
  EXPECT_EQ(PDFSettingsInitialize(pdfhost::Lookup()), 0);
  EXPECT_TRUE(pdfhost::ReportedErrors().empty())
      << ::testing::PrintToString(pdfhost::ReportedErrors());
  PDFSettingsTerminate();
  EXPECT_EQ(pdfhost::LeakReport(), "");
}

class MissingLookupTest : public HostTest,
                          public ::testing::WithParamInterface<int> {};

// The bootstrap makes 37 lookups: five broker procedures and the methods
// of the four core interfaces.
TEST_P(MissingLookupTest, InitialisationFailsAndTerminateReleases) {
  const CleanStart start = Observe();
  ASSERT_EQ(start.lookups.size(), 37u);
  const pdfhost::LookupRecord& missing =
      start.lookups[static_cast<std::size_t>(GetParam())];
  SCOPED_TRACE(missing.component + " " + missing.name);
  pdfhost::MissProcedure(missing.component, missing.name);
  ExpectFailedInitialisationCleansUp();
}

INSTANTIATE_TEST_SUITE_P(Bootstrap, MissingLookupTest, ::testing::Range(0, 37));

class RefusedRowTest : public HostTest,
                       public ::testing::WithParamInterface<int> {};

// Two rows of PDFSettingsStatics and nine of PDFSettingsInterface.
TEST_P(RefusedRowTest, InitialisationFailsAndTerminateReleases) {
  const CleanStart start = Observe();
  const auto row = static_cast<std::size_t>(GetParam());
  if (row > start.rows) {
    GTEST_SKIP() << "only " << start.rows << " rows are registered";
  }
  pdfhost::RefuseNthRegistration(row);
  ExpectFailedInitialisationCleansUp();
  EXPECT_TRUE(pdfhost::RegisteredRows().empty())
      << "terminate leaves rows registered";
}

INSTANTIATE_TEST_SUITE_P(Registration, RefusedRowTest, ::testing::Range(1, 12));

TEST(CoreErrorTest, AMissingCoreErrorZeroFailsInitialisation) {
  pdfhost::SetCoreErrorZeroMissing(true);
  ExpectFailedInitialisationCleansUp();
  pdfhost::Reset();
}

}  // namespace
