// PDFSettingsTerminate: what it gives back, what it keeps, and how the next
// bootstrap rebinds from what was kept.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "binding/bootstrap.h"
#include "binding/errors.h"
#include "binding/exports.h"
#include "binding/host_calls.h"
#include "binding/interface_tables.h"
#include "binding/method_tables.h"
#include "binding/static_objects.h"
#include "frame/frame_support.h"
#include "support/host_test.h"

namespace {

using KOB_T_NMT::CKOBError;

class TerminateTest : public HostTest {};

TEST_F(TerminateTest, UnregistersTheThreeNamesInOrder) {
  ASSERT_EQ(PDFSettingsInitialize(pdfhost::Lookup()), 1);
  PDFSettingsTerminate();
  EXPECT_EQ(
      pdfhost::UnregisterLog(),
      (std::vector<std::string>{"PDFSettingsStatics", "PDFSettingsInterface",
                                "PDFSettingsVirtualInterface"}));
}

TEST_F(TerminateTest, EmptiesEveryCacheAndTheNextUseFetchesAgain) {
  ASSERT_EQ(PDFSettingsInitialize(pdfhost::Lookup()), 1);
  KOBStream stream = pdfhost::NewMemoryStream("abc");
  ASSERT_TRUE(KOB_T_NMT::GetSimpleStreamMethods(stream));
  ASSERT_TRUE(KOB_T_NMT::GetRewindableStreamMethods(stream));
  ASSERT_TRUE(KOB_T_NMT::GetPositionableStreamMethods(stream));
  EXPECT_EQ(KOB_T_NMT::SimpleStreamCacheSize(), 1u);
  EXPECT_EQ(KOB_T_NMT::RewindableStreamCacheSize(), 1u);
  EXPECT_EQ(KOB_T_NMT::PositionableStreamCacheSize(), 1u);
  EXPECT_GT(pdfhost::Live().atoms, 0u);
  EXPECT_GT(pdfhost::Live().blocks, 0u);

  PDFSettingsTerminate();
  EXPECT_EQ(KOB_T_NMT::SimpleStreamCacheSize(), 0u);
  EXPECT_EQ(KOB_T_NMT::RewindableStreamCacheSize(), 0u);
  EXPECT_EQ(KOB_T_NMT::PositionableStreamCacheSize(), 0u);
  EXPECT_EQ(pdfhost::Live().atoms, 0u);
  EXPECT_EQ(pdfhost::Live().blocks, 0u);

  ASSERT_EQ(PDFSettingsInitialize(pdfhost::Lookup()), 1);
  const std::uint64_t atomsBefore =
      pdfhost::AllocationCount(pdfhost::Resource::StringAtom);
  EXPECT_TRUE(KOB_T_NMT::GetSimpleStreamMethods(stream));
  EXPECT_EQ(KOB_T_NMT::SimpleStreamCacheSize(), 1u);
  EXPECT_GT(pdfhost::AllocationCount(pdfhost::Resource::StringAtom),
            atomsBefore);
  KOB_T_NMT::HostReleaseContainer(stream);
  PDFSettingsTerminate();
}

TEST_F(TerminateTest, NextBootstrapKeepsCoreTablesWhileTheCountStands) {
  // With its first row refused the component registers nothing, so its
  // terminate unregisters no row and the count stands.
  pdfhost::RefuseNthRegistration(1);
  ASSERT_EQ(PDFSettingsInitialize(pdfhost::Lookup()), 0);
  PDFSettingsTerminate();
  pdfhost::ClearLookupLog();

  ASSERT_EQ(PDFSettingsInitialize(pdfhost::Lookup()), 1);
  EXPECT_EQ(InterfacesLookedUp(), std::vector<std::string>{"KOB"});
  EXPECT_EQ(pdfhost::Live().errors, 2u);
  PDFSettingsTerminate();
}

TEST_F(TerminateTest, NextBootstrapRebindsCoreTablesAfterTheCountMoved) {
  ASSERT_EQ(PDFSettingsInitialize(pdfhost::Lookup()), 1);
  PDFSettingsTerminate();
  pdfhost::BumpUnregisterCount();
  pdfhost::ClearLookupLog();

  ASSERT_EQ(PDFSettingsInitialize(pdfhost::Lookup()), 1);
  EXPECT_EQ(InterfacesLookedUp(),
            (std::vector<std::string>{"KOB", "KOBContainerInterface",
                                      "KOBErrorInterface", "KOBStringInterface",
                                      "KOBMemoryInterface"}));
  PDFSettingsTerminate();
}

// Once a bootstrap completed, a core method missing at a later one is an
// error raised by the lookup rather than a plain failure.
TEST_F(TerminateTest, MissingCoreMethodAtALaterBootstrapRaises) {
  ASSERT_EQ(PDFSettingsInitialize(pdfhost::Lookup()), 1);
  PDFSettingsTerminate();
  pdfhost::BumpUnregisterCount();
  pdfhost::MissProcedure("KOBStringInterface", "AddRef");

  ASSERT_EQ(PDFSettingsInitialize(pdfhost::Lookup()), 0);
  PDFSettingsTerminate();

  pdfhost::ClearLookupLog();
  try {
    KOB_T_NMT::Bootstrap(pdfhost::Lookup());
    ADD_FAILURE() << "no exception";
  } catch (const CKOBError& e) {
    EXPECT_STREQ(e.what(), "");
    EXPECT_STREQ(e.Component(), "KOB");
    EXPECT_EQ(e.Number(), 0);
  }
  EXPECT_EQ(LookedUp("KOBStringInterface"), std::vector<std::string>{"AddRef"});

  // That bootstrap holds the lookup function and the core errors now; a
  // counted initialise and its terminate give them back.
  EXPECT_EQ(PDFSettingsInitialize(pdfhost::Lookup()), 1);
  PDFSettingsTerminate();
}

TEST_F(TerminateTest, TerminateWithoutBindingTouchesNothing) {
  const std::uint64_t calls = pdfhost::CallCount();
  ASSERT_EQ(PDFSettingsInitialize(nullptr), 0);
  PDFSettingsTerminate();
  EXPECT_EQ(pdfhost::CallCount(), calls);
  EXPECT_TRUE(pdfhost::UnregisterLog().empty());
}

}  // namespace
