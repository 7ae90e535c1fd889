// The built library loaded as a host loads it: its version at any time, and
// initialisation and termination through the exports alone.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "pdfsettings/component.h"
#include "pdfsettings/host.h"
#include "support/host_test.h"

namespace {

// Loads the component for each test, drives it through Initialize, Terminate and Version, and
// judges the effects by the test host's logs and live counts. The tests compare the host's whole
// unregister log with this list, so both the names and their order count.
const std::vector<std::string> kUnregistered = {"PDFSettingsStatics",
                                                "PDFSettingsInterface",
                                                "PDFSettingsVirtualInterface"};

class LibraryTest : public HostTest {
 protected:
  void SetUp() override {
    std::string error;
    component_ = pdfhost::Component::Load(PDFSETTINGS_COMPONENT_PATH, &error);
    ASSERT_NE(component_, nullptr) << error;
  }
  void TearDown() override {
    // As a member, the component would otherwise outlive the base fixture's TearDown.
    component_.reset();
    HostTest::TearDown();
  }

  std::unique_ptr<pdfhost::Component> component_;
};

TEST_F(LibraryTest, VersionIsTheSameBeforeDuringAndAfter) {
  EXPECT_EQ(component_->Version(), 66304);
  ASSERT_TRUE(component_->Initialize());
  EXPECT_EQ(component_->Version(), 66304);
  component_->Terminate();
  EXPECT_EQ(component_->Version(), 66304);
}

TEST_F(LibraryTest, InitializeBindsTheBrokerAndTerminateGivesEverythingBack) {
  ASSERT_TRUE(component_->Initialize());
  const std::vector<pdfhost::LookupRecord> log = pdfhost::LookupLog();
  ASSERT_GE(log.size(), 5u);
  EXPECT_EQ(log.front().component, "KOB");
  EXPECT_EQ(log.front().name, "KOBRegisterProcAddress");
  EXPECT_EQ(pdfhost::Live().errors, 2u);

  component_->Terminate();
  EXPECT_EQ(pdfhost::UnregisterLog(), kUnregistered);
  EXPECT_TRUE(pdfhost::RegisteredRows().empty());
}

TEST_F(LibraryTest, NestedCallsUnbindOnlyAtTheLastTerminate) {
  ASSERT_TRUE(component_->Initialize());
  ASSERT_TRUE(component_->Initialize());
  // Two calls to Initialize need two to Terminate: after the first, nothing is unregistered and
  // both core errors are still held.
  component_->Terminate();
  EXPECT_TRUE(pdfhost::UnregisterLog().empty());
  EXPECT_EQ(pdfhost::Live().errors, 2u);
  component_->Terminate();
  EXPECT_EQ(pdfhost::UnregisterLog(), kUnregistered);
}

TEST_F(LibraryTest, FailedInitializeIsCleanedUpByItsTerminate) {
  // One missing procedure is enough to fail Initialize. Terminate is still owed after that, and
  // the log then names all three interfaces, just as after a successful start.
  pdfhost::MissProcedure("KOBErrorInterface", "GetErrorInfo");
  EXPECT_FALSE(component_->Initialize());
  component_->Terminate();
  EXPECT_EQ(pdfhost::UnregisterLog(), kUnregistered);
}

}  // namespace
