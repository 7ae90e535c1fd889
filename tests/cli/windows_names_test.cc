// Every command on file names outside the ANSI code page (accented, Greek,
// CJK), with the same answers and refusals as on ASCII names; the names
// Windows refuses, refused by new and edit --new in words; a folder on a
// share taken by config set; and the system's errors in words.
#include <windows.h>

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "cli/settings_command_test.h"

namespace pdfcli_test {
namespace {

std::string Utf8(const std::u8string& text) {
  return {text.begin(), text.end()};
}

std::string Utf8(const fs::path& path) { return Utf8(path.u8string()); }

// The reader drops /ColorImageResolution (its string never closes): a
// rewrite would lose it.
const char* const kDropping =
    "<<\r\n"
    "  /ColorImageResolution (300\r\n"
    "  /Binding /Left\r\n"
    ">> setkalderparams\r\n";

using WindowsNamesTest = SettingsCommandTest;

const std::u8string kNames[] = {u8"ascii", u8"café", u8"Ωμέγα", u8"日本語"};

TEST_F(WindowsNamesTest, EveryCommandWorksOnNamesOutsideTheCodePage) {
  for (const std::u8string& name : kNames) {
    SCOPED_TRACE(Utf8(name));
    const fs::path sub = folder / fs::path(name);
    fs::create_directory(sub);
    const fs::path standard = sub / fs::path(name + u8".joboptions");
    fs::copy_file(kExamples / "standard.joboptions", standard);
    const std::string file = Utf8(standard);
    const std::string original = Contents(standard);

    EXPECT_EQ(Run({"validate", file}).out, file + ": valid\n");
    EXPECT_EQ(Run({"show", file}).out, original);
    EXPECT_EQ(Run({"get", file, "Binding"}).out, "/Left\n");

    const fs::path patch = sub / fs::path(name + u8".json");
    WriteText(patch, "{\"Binding\": \"Right\"}");
    ProgramResult result = Run({"set", file, "--merge", Utf8(patch)});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(Run({"get", file, "Binding"}).out, "/Right\n");
    WriteText(patch, "{\"Binding\": \"Left\"}");
    result = Run({"apply", Utf8(patch), file});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(Run({"get", file, "Binding"}).out, "/Left\n");
    result = Run({"set", file, "Binding=/Right"});
    ASSERT_EQ(result.exitCode, 0) << result.err;

    const fs::path json = sub / fs::path(name + u8"-export.json");
    WriteText(json, Run({"show", "--json", file}).out);
    const fs::path imported = sub / fs::path(name + u8"-import.joboptions");
    result = Run({"import", Utf8(json), Utf8(imported)});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(Run({"diff", file, Utf8(imported)}).exitCode, 0);

    const fs::path schema = sub / fs::path(name + u8".txt");
    WriteText(schema,
              "<Small <category int min 1 max 3> PDFSettings <category dict "
              "required <Needed Small>>>");
    result = Run({"keys", "--schema", Utf8(schema)});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, "Needed  int  Small  required  no default\n");

    result = Run({"new", Utf8(name + u8"-new"), "--folder", Utf8(sub)});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_TRUE(
        fs::is_regular_file(sub / fs::path(name + u8"-new.joboptions")));
    // The user's settings folder and its list.
    result = Run({"new", Utf8(name + u8"-listed")});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    result = Run({"list"});
    EXPECT_NE(result.out.find(Utf8(name + u8"-listed")), std::string::npos)
        << result.out;

    // The reader's drops are seen, with their place, and a rewrite that
    // would lose them is refused as for any other name.
    const fs::path dropping = sub / fs::path(name + u8"-drops.joboptions");
    WriteText(dropping, kDropping);
    result = Run({"validate", Utf8(dropping)});
    EXPECT_NE(result.out.find("line 2, column 3: the reader drops the entry "
                              "/ColorImageResolution"),
              std::string::npos)
        << result.out;
    result = Run({"set", Utf8(dropping), "Binding=/Right"});
    EXPECT_EQ(result.exitCode, 2) << result.err;
    EXPECT_NE(result.err.find("--force"), std::string::npos) << result.err;
    EXPECT_EQ(Contents(dropping), kDropping);
  }
}

// A path longer than the 260 characters of MAX_PATH is read and checked as
// any other. (The test removes its folders itself, in the \\?\ form of
// their paths, which the fixture's own removal does not take.)
TEST_F(WindowsNamesTest, PathsOverMaxPathAreRead) {
  const fs::path top = folder / std::string(40, 'd');
  fs::path deep = top;
  while (deep.native().size() < 300) deep /= std::string(40, 'd');
  fs::create_directories(deep);
  const fs::path file = deep / "long.joboptions";
  fs::copy_file(kExamples / "standard.joboptions", file);
  ASSERT_GT(file.native().size(), 260u);
  EXPECT_EQ(Run({"validate", Utf8(file)}).out, Utf8(file) + ": valid\n");
  EXPECT_EQ(Run({"get", Utf8(file), "Binding"}).out, "/Left\n");
  EXPECT_EQ(Run({"show", Utf8(file)}).out, Contents(file));
  DeleteFileW((L"\\\\?\\" + file.native()).c_str());
  for (fs::path level = deep; level != folder; level = level.parent_path()) {
    RemoveDirectoryW((L"\\\\?\\" + level.native()).c_str());
  }
}

// A batch file as the editor: it puts its replacement over the copy it is
// given, and edit saves that into the file of a Greek name.
TEST_F(WindowsNamesTest, EditSavesWhatABatchEditorWrote) {
  const fs::path file = folder / fs::path(u8"Ψ.joboptions");
  fs::copy_file(kExamples / "standard.joboptions", file);
  std::string changed = Contents(file);
  const std::size_t at = changed.find("/Binding /Left");
  ASSERT_NE(at, std::string::npos);
  changed.replace(at, 14, "/Binding /Right");
  WriteText(folder / "changed.joboptions", changed);
  WriteText(folder / "editor.bat",
            "@echo off\r\ncopy /y \"" +
                (folder / "changed.joboptions").string() + "\" %1 >nul\r\n");
  ProgramSetting setting = Setting();
  setting.environment["VISUAL"] = (folder / "editor.bat").string();
  const ProgramResult result = Pdfsettings({"edit", Utf8(file)}, setting);
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(Run({"get", Utf8(file), "Binding"}).out, "/Right\n");
}

TEST_F(WindowsNamesTest, NamesWindowsRefusesAreRefusedInWords) {
  struct Case {
    const char* name;
    const char* says;
  };
  const Case cases[] = {
      {"CON", "'CON' is the name of a Windows device"},
      {"nul", "'nul' is the name of a Windows device"},
      {"NUL.joboptions", "'NUL' is the name of a Windows device"},
      {"aux", "'aux' is the name of a Windows device"},
      {"COM1", "'COM1' is the name of a Windows device"},
      {"lpt9.old", "'lpt9' is the name of a Windows device"},
      {"CONIN$", "'CONIN$' is the name of a Windows device"},
      {"a*b", "it holds '*'"},
      {"a\"b", "it holds '\"'"},
      {"a:b", "it holds ':'"},
      {"a<b", "it holds '<'"},
      {"a|b", "it holds '|'"},
      {"a?b", "it holds '?'"},
  };
  for (const Case& c : cases) {
    const ProgramResult made =
        Run({"new", c.name, "--folder", folder.string()});
    EXPECT_EQ(made.exitCode, 2) << c.name;
    EXPECT_NE(made.err.find(c.says), std::string::npos) << made.err;
    EXPECT_EQ(made.err.find("Windows error"), std::string::npos) << made.err;
    const ProgramResult edited =
        Run({"edit", "--new", c.name, "--folder", folder.string()});
    // new and edit --new share one name check, and its exit code.
    EXPECT_EQ(edited.exitCode, 2) << c.name;
    EXPECT_NE(edited.err.find(c.says), std::string::npos) << edited.err;
  }
  // Nothing was made.
  for (const auto& entry : fs::directory_iterator(folder)) {
    EXPECT_NE(entry.path().extension(), ".joboptions") << entry.path();
  }
  // Names that only look like them are names; a final dot or blank is not
  // final in the file name, which ends with the suffix.
  for (const char* name :
       {"CONSOLE", "COM10", "nullable", "aux-print", "dot.", "blank "}) {
    EXPECT_EQ(Run({"new", name, "--folder", folder.string()}).exitCode, 0)
        << name;
  }
}

// A folder on a file share, or in the system's own syntax, is an absolute
// folder; the value made in the machine's registry is removed at the end.
TEST_F(WindowsNamesTest, ConfigSetTakesAFolderOnAShare) {
  const wchar_t* const key = L"SOFTWARE\\Norvane\\PDF Admin Settings";
  if (RegGetValueW(HKEY_LOCAL_MACHINE, key, nullptr, RRF_RT_ANY, nullptr,
                   nullptr, nullptr) == ERROR_SUCCESS) {
    GTEST_SKIP() << "this machine has an admin folder already";
  }
  for (const char* share :
       {"\\\\fileserver\\presets", "//fileserver/presets", "\\\\?\\C:\\presets",
        "\\\\?\\UNC\\fileserver\\presets"}) {
    const ProgramResult set =
        Run({"config", "set", "--machine", "admin-folder", share});
    EXPECT_EQ(set.exitCode, 0) << share << ": " << set.err;
    const ProgramResult shown = Run({"config", "--json"});
    EXPECT_NE(shown.out.find(nlohmann::json(share).dump()), std::string::npos)
        << shown.out;
    EXPECT_EQ(Run({"config", "unset", "--machine", "admin-folder"}).exitCode,
              0);
  }
  for (const char* relative : {"presets", "C:presets", "\\\\fileserver"}) {
    const ProgramResult set =
        Run({"config", "set", "--machine", "admin-folder", relative});
    EXPECT_EQ(set.exitCode, 64) << relative;
    EXPECT_NE(set.err.find("is not an absolute path"), std::string::npos);
  }
}

// The help speaks of Windows: its DLL, its folders and registry, its shells'
// quotes; no Linux file, variable or shell syntax.
TEST_F(WindowsNamesTest, HelpSpeaksWindows) {
  std::string help = Run({"--help"}).out;
  for (const char* command :
       {"show", "get", "validate", "set", "apply", "new", "import", "diff",
        "keys", "explain", "folder", "list", "config", "edit", "version"}) {
    help += Run({command, "--help"}).out;
  }
  EXPECT_NE(help.find("pdfsettings.dll"), std::string::npos);
  EXPECT_NE(help.find("%APPDATA%"), std::string::npos);
  // edit --web is there, with its launcher under %LOCALAPPDATA%.
  EXPECT_NE(help.find("--web"), std::string::npos);
  EXPECT_NE(help.find("%LOCALAPPDATA%"), std::string::npos);
  for (const char* linux :
       {"libpdfsettings.so", "XDG_CONFIG", "$HOME", "/tmp", "<<<",
        "EDITOR=nano", "~/", "| jq", "@=\"", "registry file", "xdg-open"}) {
    EXPECT_EQ(help.find(linux), std::string::npos) << linux;
  }
  // No example quotes with single quotes, which cmd does not take.
  EXPECT_EQ(help.find(" 'My Print'"), std::string::npos);
}

// A folder of the registry as REG_EXPAND_SZ is passed over by the
// component; config says so in the words of reg.exe. The value is the
// test's own and removed at the end.
TEST_F(WindowsNamesTest, ConfigWarnsOfAnExpandableFolderInRegistryWords) {
  HKEY key = nullptr;
  ASSERT_EQ(
      RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\Norvane\\PDF Settings", 0,
                      nullptr, 0, KEY_READ | KEY_WRITE, nullptr, &key, nullptr),
      ERROR_SUCCESS);
  if (RegQueryValueExW(key, nullptr, nullptr, nullptr, nullptr, nullptr) ==
      ERROR_SUCCESS) {
    RegCloseKey(key);
    GTEST_SKIP() << "this user has a settings folder in the registry already";
  }
  const std::wstring value = L"%USERPROFILE%\\presets";
  ASSERT_EQ(RegSetValueExW(key, nullptr, 0, REG_EXPAND_SZ,
                           reinterpret_cast<const BYTE*>(value.c_str()),
                           static_cast<DWORD>((value.size() + 1) * 2)),
            ERROR_SUCCESS);
  const ProgramResult result = Run({"config"});
  RegDeleteValueW(key, nullptr);
  RegCloseKey(key);
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_NE(result.out.find("a REG_EXPAND_SZ value, whose %VARIABLES% the "
                            "component does not expand"),
            std::string::npos)
      << result.out;
  EXPECT_NE(result.out.find("reg add \"HKCU\\Software\\Norvane\\PDF "
                            "Settings\" /ve /t REG_SZ /d \"DIR\" /f"),
            std::string::npos)
      << result.out;
}

// The system's error in the user's words, its number in brackets.
TEST_F(WindowsNamesTest, SystemErrorsAreInWords) {
  const std::string missing = (folder / "none" / "x.joboptions").string();
  const ProgramResult read = Run({"show", missing});
  EXPECT_EQ(read.exitCode, 2);
  EXPECT_NE(read.err.find("(Windows error 3)"), std::string::npos) << read.err;
  const ProgramResult json =
      Run({"import", (folder / "none.json").string(), missing});
  EXPECT_EQ(json.exitCode, 2);
  EXPECT_NE(json.err.find("(Windows error 2)"), std::string::npos) << json.err;
}

}  // namespace
}  // namespace pdfcli_test
