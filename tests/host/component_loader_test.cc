#include <gtest/gtest.h>

#include <string>

#include "pdfsettings/component.h"
#include "support/host_test.h"

namespace {

using ComponentLoaderTest = HostTest;

TEST_F(ComponentLoaderTest, MissingLibraryIsReportedWithItsPath) {
  std::string error;
  EXPECT_EQ(pdfhost::Component::Load("/nonexistent/libpdfsettings.so", &error),
            nullptr);
  EXPECT_NE(error.find("/nonexistent/libpdfsettings.so"), std::string::npos)
      << error;
  EXPECT_NE(error.find("cannot load"), std::string::npos) << error;
}

TEST_F(ComponentLoaderTest, LibraryWithoutTheExportsIsRefused) {
  std::string error;
  EXPECT_EQ(pdfhost::Component::Load("libm.so.6", &error), nullptr);
  EXPECT_EQ(error, "libm.so.6 does not export PDFSettingsGetVersion");
}

}  // namespace
