// The PDFSettingsStatics procedures of the built library, called as a host
// calls them: registered first, the user's settings folder as a marked
// big-endian buffer, and the settings list as a POS array. Every case runs
// on a temporary folder of its own, with HOME, the XDG variables and the
// registry file variables pointing into it; on Windows with the real
// registry and shell folders of the test's Wine prefix, whose keys and
// settings folders it deletes at the end.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#if defined(_WIN32)
#include <shlobj.h>
#include <windows.h>
#endif

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "pdfsettings/component.h"
#include "pdfsettings/host.h"
#include "pdfsettings/host_procedures.h"
#include "support/host_test.h"
#include "support/reg_text.h"
#include "support/registry_scene.h"

namespace {

namespace fs = std::filesystem;

// Fixture that loads and initializes a component of its own for each test and looks up the two
// procedures under test by interface, method and type name. A test reaches the library through
// folder_ and list_; it changes the environment or the registry after SetUp and then calls,
// because both are read during the call.
class StaticsTest : public HostTest {
 protected:
  void SetUp() override {
    // The random number together with the process id keeps test processes that run at the same
    // time out of each other's folders.
    root_ = fs::temp_directory_path() /
            ("statics-" + std::to_string(std::random_device()()) + "-" +
             std::to_string(getpid()));
    fs::create_directories(root_ / "home");
#if defined(_WIN32)
    registry_scene::DeleteAll();
#else
    // The last argument, 1, overwrites what an earlier test in the same process left.
    // ShellFailureIsReportedAndAnswersNull unsets HOME and XDG_CONFIG_HOME, and these lines bring
    // them back for the next test.
    setenv("HOME", (root_ / "home").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (root_ / "config").c_str(), 1);
    setenv("XDG_CONFIG_DIRS", (root_ / "xdg").c_str(), 1);
    setenv("NORVANE_MACHINE_REGISTRY", (root_ / "machine.reg").c_str(), 1);
    setenv("NORVANE_USER_REGISTRY", (root_ / "user.reg").c_str(), 1);
#endif
    std::string error;
    // A failed ASSERT here ends SetUp and the test body is skipped, but TearDown still runs, so it
    // has to cope with a component_ that is null.
    component_ = pdfhost::Component::Load(PDFSETTINGS_COMPONENT_PATH, &error);
    ASSERT_NE(component_, nullptr) << error;
    ASSERT_TRUE(component_->Initialize());
    // The lookup comes after Initialize(), since it is Initialize() that makes the component
    // register its rows with the host.
    folder_ = pdfhost::Find<PDFSettingsGetDefaultPDFSettingsDirectoryProc>(
        "PDFSettingsStatics", "GetDefaultPDFSettingsDirectory",
        "PDFSettingsGetDefaultPDFSettingsDirectoryProc");
    list_ = pdfhost::Find<PDFSettingsGetListofPDFSettingsProc>(
        "PDFSettingsStatics", "GetListofPDFSettings",
        "PDFSettingsGetListofPDFSettingsProc");
    ASSERT_NE(folder_, nullptr);
    ASSERT_NE(list_, nullptr);
  }
  void TearDown() override {
    // The component goes first, while the host and the test's folder still exist. From here on
    // folder_ and list_ must not be called, for they point at procedures the component provided.
    component_.reset();
    HostTest::TearDown();
    std::error_code ignored;
    fs::remove_all(root_, ignored);
#if defined(_WIN32)
    registry_scene::DeleteAll();
    fs::remove_all(UserShellBase() / "Norvane", ignored);
#endif
  }

  // The user's application-data folder: CSIDL_APPDATA on Windows, else
  // $XDG_CONFIG_HOME.
  fs::path UserShellBase() const {
#if defined(_WIN32)
    wchar_t path[MAX_PATH];
    // EXPECT rather than ASSERT, because ASSERT can only be used in a function that returns void.
    EXPECT_EQ(SHGetFolderPathW(nullptr, CSIDL_APPDATA, nullptr,
                               SHGFP_TYPE_CURRENT, path),
              S_OK);
    return fs::path(path);
#else
    return root_ / "config";
#endif
  }

  static void WriteFile(const fs::path& path, const std::string& text) {
    // An ofstream makes no missing folders, so they are made first. The stream is a temporary that
    // closes at the end of its statement, which puts the text on disk before the next call into
    // the library.
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
  }
  void WriteRegistry(const char* file,
                     const std::vector<std::string>& lines) const {
#if defined(_WIN32)
    registry_scene::WriteHive(std::string(file) == "user.reg"
                                  ? "HKEY_CURRENT_USER"
                                  : "HKEY_LOCAL_MACHINE",
                              lines);
#else
    std::string text = "Windows Registry Editor Version 5.00\r\n\r\n";
    for (const std::string& line : lines) text += line + "\r\n";
    WriteFile(root_ / file, text);
#endif
  }

  // The folder procedure's answer as bytes; the buffer is given back.
  std::string FolderBytes() const {
    const KOBSharedBuffer buffer = folder_();
    // The word "null" stands for a missing buffer; it cannot be mistaken for an answer, which
    // begins with the bytes FE FF.
    if (buffer == nullptr) return "null";
    const pdfhost::SharedBuffProcs buffers;
    // The text is built from pointer and size, because every ASCII character has a zero byte in
    // front of it and a plain C string would end there. The copy is made before Release, after
    // which the pointer may no longer be used.
    std::string bytes(static_cast<const char*>(buffers.GetBuffer(buffer)),
                      buffers.GetSize(buffer));
    buffers.Release(buffer);
    return bytes;
  }

  fs::path root_;
  std::unique_ptr<pdfhost::Component> component_;
  PDFSettingsGetDefaultPDFSettingsDirectoryProc folder_ = nullptr;
  PDFSettingsGetListofPDFSettingsProc list_ = nullptr;
};

// Big-endian UTF-16 of an ASCII text, with the mark and a zero unit.
std::string MarkedBigEndian(const std::string& text) {
  std::string bytes = "\xFE\xFF";
  // The braces make a string of the two bytes 0 and c; parentheses would mean a count and a fill
  // character. "A" becomes FE FF 00 41 00 00, six bytes in all.
  for (char c : text) bytes += std::string{'\0', c};
  return bytes + std::string(2, '\0');
}

std::string AsciiOf(const uint8_t* bigEndian) {
  std::string text;
  // Stops at the first unit whose two bytes are both zero, so the text must end in one. A byte
  // order mark is not skipped: FE FF at the start would add a character FF and make the comparison
  // fail.
  for (; bigEndian[0] != 0 || bigEndian[1] != 0; bigEndian += 2) {
    text += static_cast<char>(bigEndian[1]);
  }
  return text;
}

// One entry of a list read through the host's own procedures.
struct Entry {
  std::string name;
  std::string path;
  // The tests expect 1 for an entry from the admin folder and 0 for one from the user's folder.
  double readOnly;
  // Tells whether the entry has a ShowHide key at all, not what it holds.
  bool showHide;
};

std::vector<Entry> ReadEntries(POSObject list) {
  const pdfhost::POSArrayProcs arrays;
  const pdfhost::POSDictProcs dicts;
  const pdfhost::POSUnicodeStringProcs strings;
  const pdfhost::POSNumberProcs numbers;
  const pdfhost::StringProcs atoms;
  auto get = [&](POSObject dict, const char* key) {
    // The atom lives just for one lookup and is deleted before the value is returned, so reading a
    // list leaves no atoms behind in the host.
    const KOBStringAtom atom = atoms.NewStringAtom(key);
    const POSObject value = dicts.Get(dict, atom);
    atoms.DeleteStringAtom(atom);
    return value;
  };
  std::vector<Entry> entries;
  for (int32_t i = 0; i < arrays.Count(list); ++i) {
    const POSObject entry = arrays.GetAt(list, i);
    // The first three keys are taken to be present in an entry; ShowHide alone may be missing.
    // Names and paths are copied into strings, so the entries stay valid after the array is
    // destroyed.
    entries.push_back({AsciiOf(strings.Get(get(entry, "SettingsName"))),
                       AsciiOf(strings.Get(get(entry, "FullFilePath"))),
                       numbers.Get(get(entry, "ReadOnly")),
                       get(entry, "ShowHide") != nullptr});
  }
  return entries;
}

// The list procedure's answer, read; the array (which comes without a
// reference) is taken and given back, so it is destroyed.
std::vector<Entry> List(PDFSettingsGetListofPDFSettingsProc list,
                        const char* application) {
  const POSObject array = list(application);
  EXPECT_NE(array, nullptr);
  if (array == nullptr) return {};
  const pdfhost::ContainerProcs containers;
  containers.AddRef(array);
  std::vector<Entry> entries = ReadEntries(array);
  containers.Release(array);
  return entries;
}

TEST_F(StaticsTest, StaticsRowsAreRegisteredFirst) {
  const std::vector<pdfhost::RegisteredRow> rows = pdfhost::RegisteredRows();
  // Stops the test before rows[1] is read from a shorter table. Rows after the second are not
  // looked at.
  ASSERT_GE(rows.size(), 2u);
  EXPECT_EQ(rows[0].interfaceName, "PDFSettingsStatics");
  EXPECT_EQ(rows[0].methodName, "GetDefaultPDFSettingsDirectory");
  EXPECT_EQ(rows[1].interfaceName, "PDFSettingsStatics");
  EXPECT_EQ(rows[1].methodName, "GetListofPDFSettings");
}

TEST_F(StaticsTest, FolderIsTheRegistryTextOrTheXdgFolderAndExists) {
  const fs::path xdg = UserShellBase() / "Norvane" / "Norvane PDF" / "Settings";
  // No registry file exists yet, so the answer falls back to the shell folder. Nothing in the test
  // has made that folder, so the check below shows that the call itself creates it.
  EXPECT_EQ(FolderBytes(), MarkedBigEndian(xdg.string()));
  EXPECT_TRUE(fs::is_directory(xdg));

  // Neither "chosen" nor "folder" exists, so the procedure has to make two levels.
  const fs::path chosen = root_ / "chosen" / "folder";
  WriteRegistry("user.reg",
                {"[HKEY_CURRENT_USER\\Software\\Norvane\\PDF Settings]",
                 "@=" + RegString(chosen.string())});
  // The same loaded component now answers differently, which shows that it reads the registry
  // again on a later call instead of keeping its first answer.
  EXPECT_EQ(FolderBytes(), MarkedBigEndian(chosen.string()));
  EXPECT_TRUE(fs::is_directory(chosen));
  EXPECT_TRUE(pdfhost::ReportedErrors().empty());
}

// The shell folders come from HOME and the XDG variables here: Linux only.
#if !defined(_WIN32)
TEST_F(StaticsTest, ShellFailureIsReportedAndAnswersNull) {
  unsetenv("XDG_CONFIG_HOME");
  unsetenv("HOME");
  // One report is expected from each of the two calls, since the list needs the user's folder too.
  EXPECT_EQ(FolderBytes(), "null");
  EXPECT_EQ(list_("SampleApp"), nullptr);
  EXPECT_EQ(
      pdfhost::ReportedErrors(),
      (std::vector<std::string>{"Internal error: SHGetFolderPathW Failed",
                                "Internal error: SHGetFolderPathW Failed"}));
}
#endif

TEST_F(StaticsTest, ListHoldsBothFoldersWithOverridesAndFlags) {
  const fs::path admin = root_ / "admin";
  const fs::path user = root_ / "user";
  WriteRegistry("user.reg",
                {"[HKEY_CURRENT_USER\\Software\\Norvane\\PDF Settings]",
                 "@=" + RegString(user.string())});
  // The value below the SampleApp key renames the preset Standard to Company Standard for that
  // application.
  WriteRegistry(
      "machine.reg",
      {"[HKEY_LOCAL_MACHINE\\SOFTWARE\\Norvane\\PDF Admin Settings]",
       "@=" + RegString(admin.string()),
       "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Norvane\\PDF Admin Settings\\SampleApp]",
       "\"Standard\"=\"Company Standard\""});
  // Three files give two entries for SampleApp: the admin's Standard is shown as Company Standard,
  // which displaces the user's file of that name, and Mine remains.
  WriteFile(admin / "Standard.joboptions", "<< >> setkalderparams\n");
  WriteFile(user / "Company Standard.joboptions", "<< >> setkalderparams\n");
  WriteFile(user / "Mine.joboptions", "<< >> setkalderparams\n");

  const std::vector<Entry> entries = List(list_, "SampleApp");
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].name, "Company Standard");
  // An override changes the name shown, while the path still leads to Standard.joboptions.
  EXPECT_EQ(entries[0].path, (admin / "Standard.joboptions").string());
  EXPECT_EQ(entries[0].readOnly, 1);
  EXPECT_TRUE(entries[0].showHide);
  EXPECT_EQ(entries[1].name, "Mine");
  EXPECT_EQ(entries[1].readOnly, 0);
  EXPECT_FALSE(entries[1].showHide);

  const std::vector<Entry> other = List(list_, "OtherApp");
  // Without an override for OtherApp the names no longer clash, so the three files Standard,
  // Company Standard and Mine are listed.
  ASSERT_EQ(other.size(), 3u);
  EXPECT_EQ(other[0].name, "Standard");
}

}  // namespace
