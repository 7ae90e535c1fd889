/*
 * Asks the loader for a library that does not exist and for one that lacks the needed exports, and
 * checks that both give a null component and an error text naming the library and the reason.
 */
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
  // A library of the system that every process can load.
#if defined(_WIN32)
  const std::string library = "kernel32.dll";
#else
  const std::string library = "libm.so.6";
#endif
  std::string error;
  // This library does load, so the refusal comes from the export check, and the text begins with
  // the name as it was passed in.
  EXPECT_EQ(pdfhost::Component::Load(library, &error), nullptr);
  EXPECT_EQ(error, library + " does not export PDFSettingsGetVersion");
}

}  // namespace
