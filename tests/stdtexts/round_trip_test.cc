// The standard settings, and the press preset made from them, survive the
// component's joboptions writer and reader, and the example files are
// exactly the writer's bytes of them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "pos/pos_bin_data.h"
#include "pos/pos_dict.h"
#include "stdtexts_test.h"

namespace {

using namespace KOB_T_NMT;

constexpr const char* kPageDevicePart = "<<\r\n>> setpagedevice\r\n";

std::string FileContents(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

// Reads text back and expects the settings it was written from, plus the
// empty page-device part that the writer adds.
void ExpectReadsBackAs(const std::string& text, const CPOSDict& settings) {
  CPOSDict read = ReadJoboptions(text);
  CPOSBinData tail(read.Get("KalderData", false), false);
  EXPECT_EQ(
      std::string(static_cast<const char*>(tail.GetBinData()), tail.GetSize()),
      kPageDevicePart);
  read.Remove("KalderData");
  EXPECT_TRUE(read.IsEqual(settings));
  EXPECT_EQ(KeysOf(read), KeysOf(settings));
}

TEST_F(StandardTextsTest, StandardSettingsRoundTripThroughJoboptions) {
  CPOSDict settings = StandardSettingsDict();
  const std::string text = WriteJoboptions(settings);
  EXPECT_NE(text.find("  /PDFXRegistryName (http://www.color.org)\r\n"),
            std::string::npos);
  ExpectReadsBackAs(text, settings);
}

TEST_F(StandardTextsTest, PressQualitySettingsRoundTripThroughJoboptions) {
  CPOSDict settings = PressQualitySettingsDict();
  ExpectReadsBackAs(WriteJoboptions(settings), settings);
}

// Set PDFSETTINGS_WRITE_EXAMPLES to a folder to have the files written
// there (to make them afresh after the standard texts changed).
TEST_F(StandardTextsTest, ExampleFilesAreTheWritersBytes) {
  const std::filesystem::path examples =
      std::filesystem::path(PDFSETTINGS_SOURCE_DIR) / "examples";
  const struct {
    const char* file;
    CPOSDict (*settings)();
  } cases[] = {{"standard.joboptions", StandardSettingsDict},
               {"press-quality.joboptions", PressQualitySettingsDict}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const std::string text = WriteJoboptions(c.settings());
    if (const char* out = std::getenv("PDFSETTINGS_WRITE_EXAMPLES")) {
      std::ofstream(std::filesystem::path(out) / c.file, std::ios::binary)
          << text;
    }
    EXPECT_EQ(FileContents(examples / c.file), text);
  }
}

}  // namespace
