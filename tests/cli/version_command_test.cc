// The version command, and finding the component as a user meets it.
#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#endif

#include <filesystem>
#include <string>

#include "cli/cli_test.h"

namespace pdfcli_test {
namespace {

#if defined(_WIN32)
constexpr char kComponentFile[] = "pdfsettings.dll";
constexpr char kProgramFile[] = "pdfsettings.exe";
// A library on the loader's search path, but not in the test's folder.
constexpr char kSearchedLibrary[] = "kernel32.dll";
#else
constexpr char kComponentFile[] = "libpdfsettings.so";
constexpr char kProgramFile[] = "pdfsettings";
constexpr char kSearchedLibrary[] = "libc.so.6";
#endif

// The path of a library that loads but does not export the component's
// functions: the system's C library.
std::string ForeignLibrary() {
#if defined(_WIN32)
  wchar_t path[MAX_PATH];
  const DWORD size =
      GetModuleFileNameW(GetModuleHandleW(L"kernel32.dll"), path, MAX_PATH);
  EXPECT_GT(size, 0u);
  return std::filesystem::path(std::wstring(path, size)).string();
#else
  Dl_info info;
  EXPECT_NE(dladdr(reinterpret_cast<void*>(&dlopen), &info), 0);
  return info.dli_fname;
#endif
}

std::size_t Occurrences(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos;
       at = text.find(part, at + part.size())) {
    ++count;
  }
  return count;
}

TEST(VersionCommandTest, PrintsTheComponentVersionFoundNextToTheProgram) {
  auto result = Pdfsettings({"version"});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.out, "pdfsettings component 66304 (1.3.0)\n");
  EXPECT_EQ(result.err, "");
}

TEST(VersionCommandTest, TheComponentOptionAndVariableAreHonoured) {
  ProgramSetting fromVariable = Clean();
  fromVariable.environment["PDFSETTINGS_COMPONENT"] = kComponent;
  const std::vector<std::string> argumentLists[] = {
      {"--component", kComponent, "version"},
      {"--component=" + kComponent, "version"},
      {"version", "--component", kComponent},
  };
  for (const auto& args : argumentLists) {
    EXPECT_EQ(Pdfsettings(args).exitCode, 0) << Shown(args);
  }
  EXPECT_EQ(Pdfsettings({"version"}, fromVariable).exitCode, 0);
}

// A place the user named is the only one tried: a wrong path is an error
// even though a component lies next to the program. Each path is named
// once, with the system's reason.
TEST(VersionCommandTest, AComponentThatCannotBeLoadedExitsWithTwo) {
  struct Case {
    std::vector<std::string> args;
    std::optional<std::string> variable;
    std::string path;
    std::string named;
  };
  const Case cases[] = {
      {{"--component", "/no/such/libpdfsettings.so", "version"},
       std::nullopt,
       "/no/such/libpdfsettings.so",
       "/no/such/libpdfsettings.so (--component): No such file or directory"},
      {{"version"},
       "/no/such/lib.so",
       "/no/such/lib.so",
       "/no/such/lib.so (PDFSETTINGS_COMPONENT): No such file or directory"},
      {{"--component", "/", "version"},
       std::nullopt,
       "/ (",
       "/ (--component): is a folder, not a library"},
      {{"--component", "/etc/hostname", "version"},
       std::nullopt,
       "/etc/hostname",
       "/etc/hostname (--component): "},
  };
  for (const Case& c : cases) {
    ProgramSetting setting = Clean();
    setting.environment["PDFSETTINGS_COMPONENT"] = c.variable;
    auto result = Pdfsettings(c.args, setting);
    EXPECT_EQ(result.exitCode, 2) << c.named;
    EXPECT_NE(result.err.find("cannot load the settings component"),
              std::string::npos)
        << result.err;
    EXPECT_NE(result.err.find(c.named), std::string::npos) << result.err;
    EXPECT_EQ(Occurrences(result.err, c.path), 1u) << result.err;
    EXPECT_NE(result.err.find("--component PATH"), std::string::npos);
    EXPECT_EQ(result.out, "");
  }
}

// A library that loads but is not the component (it lacks the exports).
TEST(VersionCommandTest, ALibraryWithoutTheExportsExitsWithTwo) {
  const std::string library = ForeignLibrary();
  auto result = Pdfsettings({"--component", library, "version"});
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_NE(result.err.find(library + " (--component): does not export "
                                      "PDFSettingsGetVersion"),
            std::string::npos)
      << result.err;
}

// A bare file name is a file in the current folder, never a name for the
// dynamic loader to search for.
class BareNameTest : public CliTest {};

TEST_F(BareNameTest, ABareFileNameNamesTheFileInTheCurrentFolder) {
  ProgramSetting setting = Clean();
  setting.workingFolder = folder.string();
  auto absent =
      Pdfsettings({"--component", kComponentFile, "version"}, setting);
  EXPECT_EQ(absent.exitCode, 2);
  EXPECT_NE(absent.err.find(std::string("./") + kComponentFile +
                            " (--component): No such file"),
            std::string::npos)
      << absent.err;
  auto searched =
      Pdfsettings({"--component", kSearchedLibrary, "version"}, setting);
  EXPECT_EQ(searched.exitCode, 2);
  EXPECT_NE(searched.err.find(std::string("./") + kSearchedLibrary +
                              " (--component): No such file"),
            std::string::npos)
      << searched.err;

  std::filesystem::copy_file(kComponent, folder / kComponentFile);
  auto present =
      Pdfsettings({"--component", kComponentFile, "version"}, setting);
  EXPECT_EQ(present.exitCode, 0) << present.err;
  EXPECT_EQ(present.out, "pdfsettings component 66304 (1.3.0)\n");
}

TEST_F(BareNameTest, WithoutAComponentBesideItEveryPlaceIsNamed) {
  const std::filesystem::path copy = folder / kProgramFile;
  std::filesystem::copy_file(kProgram, copy);
  auto result = RunProgram(copy.string(), {"version"}, Clean());
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_NE(result.err.find((folder / kComponentFile).string() +
                            " (next to pdfsettings): No such file"),
            std::string::npos)
      << result.err;
  EXPECT_NE(result.err.find("install library folder"), std::string::npos);
}

// An empty path given explicitly is a mistake, not a request for the
// default search.
TEST(VersionCommandTest, AnEmptyComponentPathIsAUsageError) {
  ProgramSetting emptyVariable = Clean();
  emptyVariable.environment["PDFSETTINGS_COMPONENT"] = "";
  struct Case {
    std::vector<std::string> args;
    ProgramSetting setting;
    std::string message;
  };
  const Case cases[] = {
      {{"--component", "", "version"}, Clean(), "--component needs a PATH"},
      {{"--component=", "version"}, Clean(), "--component needs a PATH"},
      {{"version"}, emptyVariable, "PDFSETTINGS_COMPONENT is set but empty"},
  };
  for (const Case& c : cases) {
    auto result = Pdfsettings(c.args, c.setting);
    EXPECT_EQ(result.exitCode, 64) << Shown(c.args);
    EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
    EXPECT_EQ(result.out, "");
  }
}

}  // namespace
}  // namespace pdfcli_test
