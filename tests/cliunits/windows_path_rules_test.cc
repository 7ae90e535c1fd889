// The Windows rules on names and folders as text, on every system: what a
// Windows file name cannot be (settings/windows_file_name.h) and what an
// absolute Windows folder is (files/absolute_path.h).
#include <gtest/gtest.h>

#include <string>

#include "files/absolute_path.h"
#include "settings/windows_file_name.h"

namespace {

// Tests two text-only rules, so the results do not depend on the system the tests run on.
// WindowsFileNameProblem returns a sentence on what is wrong with a name, or an empty string for a
// good one. IsAbsoluteWindowsPath answers yes or no for a folder. Each is tried with near misses
// beside the real cases, such as COM9 and COM10, or C:/presets and C:presets.
TEST(WindowsFileNameTest, DevicesCharactersAndFinalDotsAreRefused) {
  struct Case {
    const char* name;
    const char* says;  // empty: a good name
  };
  // A device name counts in either letter case and also before an extension: con.joboptions is
  // refused for its con. A blank before the dot does not hide it, as in "AUX .txt". COM takes
  // exactly one digit, here also the superscript one (C2 B9), so COM10 and CONSOLE are good names.
  const Case cases[] = {
      {"CON", "'CON' is the name of a Windows device"},
      {"con.joboptions", "'con' is the name of a Windows device"},
      {"Nul", "'Nul' is the name of a Windows device"},
      {"AUX .txt", "'AUX ' is the name of a Windows device"},
      {"PRN", "'PRN' is the name of a Windows device"},
      {"COM0", "'COM0' is the name of a Windows device"},
      {"com9", "'com9' is the name of a Windows device"},
      {"LPT1", "'LPT1' is the name of a Windows device"},
      {"COM\xC2\xB9", "is the name of a Windows device"},
      {"conin$", "'conin$' is the name of a Windows device"},
      {"CONOUT$.x", "'CONOUT$' is the name of a Windows device"},
      {"a:b", "it holds ':'"},
      {"a*", "it holds '*'"},
      {"?", "it holds '?'"},
      {"<", "it holds '<'"},
      {">", "it holds '>'"},
      {"|", "it holds '|'"},
      {"\"", "it holds '\"'"},
      {"dot.", "it ends with a dot"},
      {"blank ", "it ends with a blank"},
      {"CONSOLE", ""},
      {"COM10", ""},
      {"LPT", ""},
      {"nullable", ""},
      {"aux-print", ""},
      {"con-fig.joboptions", ""},
      {"Ωμέγα", ""},
      {"日本語", ""},
  };
  for (const Case& c : cases) {
    const std::string problem = pdfcli::WindowsFileNameProblem(c.name);
    // Good names need their own branch: searching for an empty part would succeed in any message,
    // so a wrongly refused name would pass.
    if (*c.says == '\0') {
      EXPECT_EQ(problem, "") << c.name;
    } else {
      EXPECT_NE(problem.find(c.says), std::string::npos)
          << c.name << ": " << problem;
    }
  }
}

TEST(AbsolutePathTest, DrivesSharesAndTheSystemsSyntaxAreAbsolute) {
  for (const char* path :
       {"C:\\presets", "c:/presets", "\\\\fileserver\\presets",
        "//fileserver/presets", "\\\\fileserver\\presets\\print",
        "\\\\?\\C:\\presets", "\\\\?\\UNC\\fileserver\\presets",
        "\\\\.\\C:\\presets"}) {
    EXPECT_TRUE(pdfcli::IsAbsoluteWindowsPath(path)) << path;
  }
  for (const char* path :
       {"", "presets", "C:presets", "C:", "\\presets", "/presets",
        "\\\\fileserver", "\\\\fileserver\\", "\\\\\\presets", "\\\\?"}) {
    EXPECT_FALSE(pdfcli::IsAbsoluteWindowsPath(path)) << path;
  }
}

}  // namespace
