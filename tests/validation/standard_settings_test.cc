// The standard texts together: the standard defaults, turned into settings,
// validate against the standard schema without failure, also after a trip
// through joboptions text; so do the example files; and the component's
// checks decide CompatibilityLevel there.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "joboptions/pdfsettings_parser.h"
#include "pdfsettings/standard_settings.h"
#include "pos/pos_dict.h"
#include "pos/pos_number.h"
#include "pdfsettings/standard_texts.h"
#include "settings/validate_settings.h"
#include "validation_test.h"

namespace {

using namespace KOB_T_NMT;
using PDFSettingsImpl::StandardSchemaText;
using PDFSettingsImpl::ValidateSettings;

// The complete standard defaults and the example files go through ValidateSettings with the
// standard schema, and the whole list of failures is compared. The tests on single values start
// from fresh defaults in each pass and overwrite one or two entries. Since the untouched defaults
// give no failures, whatever is reported then comes from the overwritten entries.
class StandardSettingsTest : public ValidationTest {};

CPOSDict StandardDefaults() {
  std::string error;
  POSObject made = pdfhost::StandardSettings(&error);
  // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot be used in a
  // function that returns one.
  EXPECT_NE(made, nullptr) << error;
  CPOSDict settings = CPOSDict::TakeUnchecked(made);
  // Looked up on the first call and kept for the later ones.
  static const auto release = pdfhost::Find<KOBReleaseContainerProc>(
      "KOBContainerInterface", "Release", "KOBReleaseContainerProc");
  // Gives back the reference that came with made. This has to follow the construction of settings,
  // which must hold the dictionary before this reference goes.
  release(made);
  return settings;
}

Failures Validate(const CPOSDict& settings) {
  return FailuresOf(ValidateSettings(settings, StandardSchemaText));
}

// Binary mode keeps line ends as they are in the file. A file that cannot be opened gives an empty
// string, which the caller has to check for.
std::string FileContents(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

TEST_F(StandardSettingsTest, TheStandardDefaultsAreValid) {
  CPOSDict defaults = StandardDefaults();
  // A nearly empty dictionary would also validate without failures, so the size is checked first.
  ASSERT_GT(defaults.Count(), 100);
  EXPECT_EQ(Validate(defaults), Failures{});
}

TEST_F(StandardSettingsTest, TheDefaultsStayValidThroughJoboptionsText) {
  CPOSDict defaults = StandardDefaults();
  const std::string text =
      pdfhost::StreamContents(CPOSDict_To_Joboptions(defaults).Handle());
  CPOSDict read = Settings(text);
  // KalderData holds the page-device part; the schema does not know it.
  CPOSDict withoutTail(read.Clone(), false);
  withoutTail.Remove("KalderData");
  EXPECT_TRUE(withoutTail.IsEqual(defaults));
  EXPECT_EQ(Validate(read), Failures{});
}

TEST_F(StandardSettingsTest, TheExampleFilesAreValid) {
  const std::filesystem::path examples =
      std::filesystem::path(PDFSETTINGS_SOURCE_DIR) / "examples";
  const char* files[] = {"standard.joboptions", "press-quality.joboptions",
                         "office-print.joboptions", "small-screen.joboptions"};
  for (const char* file : files) {
    SCOPED_TRACE(file);
    const std::string text = FileContents(examples / file);
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(Validate(Settings(text)), Failures{});
  }
}

// Single-precision values near 1.2 lie about 0.00000012 apart. 1.2 becomes about 1.20000005, and
// 1.2000001 rounds to that same value and passes. 1.2000002 rounds to the next one, about
// 1.20000017, and is refused.
TEST_F(StandardSettingsTest, CompatibilityLevelIsDecidedByTheComponent) {
  const struct {
    double level;
    Failures failures;
  } cases[] = {
      {1.4, {}},
      {1.2000001, {}},
      {1.25, {{"CompatibilityLevel", "Invalid CompatibilityLevel"}}},
      {1.2000002, {{"CompatibilityLevel", "Invalid CompatibilityLevel"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    CPOSDict defaults = StandardDefaults();
    defaults.Put("CompatibilityLevel", CPOSNumber(c.level));
    EXPECT_EQ(Validate(defaults), c.failures);
  }
}

TEST_F(StandardSettingsTest, ImageDepthsAreDecidedByTheComponent) {
  const struct {
    double depth;
    bool valid;
  } cases[] = {{-1, true}, {16, true}, {3, false}, {32, false}};
  // 3 lies between accepted depths and 32 above them, so a plain range check would not give these
  // results.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.depth);
    CPOSDict defaults = StandardDefaults();
    defaults.Put("ColorImageDepth", CPOSNumber(c.depth));
    defaults.Put("GrayImageDepth", CPOSNumber(c.depth));
    // Both entries fail with the same message, so only the key tells them apart.
    const Failures expected =
        c.valid ? Failures{}
                : Failures{{"ColorImageDepth", "Invalid ImageDepth"},
                           {"GrayImageDepth", "Invalid ImageDepth"}};
    EXPECT_EQ(Validate(defaults), expected);
  }
}

}  // namespace
