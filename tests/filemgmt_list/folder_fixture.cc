/*
 * Gives each test a folder tree and registry contents of its own, and turns what the component
 * produces into plain values. Elsewhere than on Windows, environment variables lead every lookup
 * into the root folder; on Windows the real shell folders and registry are used and cleared around
 * the test. SetUp prepares these places before the base class starts, and TearDown lets the base
 * class finish before removing them. The Use functions build registry lines and pass them to the
 * Write functions, which hide the platform. The readers decode big-endian UTF-16 into UTF-8.
 */
#include "folder_fixture.h"

#if defined(_WIN32)
#include <shlobj.h>
#include <unistd.h>
#include <windows.h>
#else
#include <stdlib.h>
#endif

#include <fstream>
#include <random>

#include "pos/pos_bin_data.h"
#include "pos/pos_dict_iterator.h"
#include "pos/pos_number.h"
#include "pos/pos_unicode_string.h"
#include "support/registry_scene.h"
#include "support/unicode_paths.h"

namespace fs = std::filesystem;

namespace {

#if defined(_WIN32)
fs::path ShellFolder(int csidl) {
  wchar_t path[MAX_PATH];
  if (SHGetFolderPathW(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, path) !=
      S_OK) {
    // The fatal assertions need a function returning void, so the failure is recorded here and an
    // empty path returned.
    ADD_FAILURE() << "no shell folder " << csidl;
    return {};
  }
  return fs::path(path);
}
#else
void WriteRegistry(const fs::path& path,
                   const std::vector<std::string>& lines) {
  // Opening truncates the file, so each call replaces the whole hive; with no lines only the
  // header remains.
  std::ofstream out(path, std::ios::binary);
  out << "Windows Registry Editor Version 5.00\r\n\r\n";
  for (const std::string& line : lines) out << line << "\r\n";
}
#endif

std::string TextOf(const KOB_T_NMT::CPOSObject& object) {
  const KOB_T_NMT::CPOSUnicodeString string(object, false);
  std::u16string units;
  // Only a pair of zero bytes ends the text: "A" is 00 41, so a single zero byte is half of an
  // ordinary unit.
  for (const uint8_t* b = string.Get(); b[0] != 0 || b[1] != 0; b += 2) {
    units += static_cast<char16_t>((b[0] << 8) | b[1]);
  }
  return Utf8Of(units);
}

// A folder of the test's own under the temporary folder, with its home
// folder made.
fs::path NewRoot() {
  std::random_device random;
  // The random number and the process id keep test processes running side by side out of each
  // other's folders.
  fs::path root =
      fs::temp_directory_path() / ("filemgmt-list-" + std::to_string(random()) +
                                   "-" + std::to_string(getpid()));
  fs::create_directories(root / "home");
  return root;
}

}  // namespace

#if defined(_WIN32)

void FolderTest::SetUp() {
  root_ = NewRoot();
  // Clears keys left by a run that ended before its TearDown, before the component starts.
  registry_scene::DeleteAll();
  ComponentTest::SetUp();
}

void FolderTest::TearDown() {
  ComponentTest::TearDown();
  registry_scene::DeleteAll();
  // The overloads taking an error code do not throw for a failed removal, so one folder that stays
  // does not keep the others from being removed.
  std::error_code ignored;
  fs::remove_all(ConfigHome() / "Norvane", ignored);
  fs::remove_all(ConfigDir() / "Norvane", ignored);
  fs::remove_all(root_, ignored);
}

fs::path FolderTest::ConfigHome() const { return ShellFolder(CSIDL_APPDATA); }

fs::path FolderTest::ConfigDir() const {
  return ShellFolder(CSIDL_COMMON_APPDATA);
}

void FolderTest::WriteMachine(const std::vector<std::string>& lines) const {
  registry_scene::WriteHive("HKEY_LOCAL_MACHINE", lines);
}

void FolderTest::WriteUser(const std::vector<std::string>& lines) const {
  registry_scene::WriteHive("HKEY_CURRENT_USER", lines);
}

#else

void FolderTest::SetUp() {
  root_ = NewRoot();
  // The last argument 1 overwrites values from the surrounding environment or from the test
  // before. The two .reg files do not exist until a test writes them.
  setenv("HOME", (root_ / "home").c_str(), 1);
  setenv("XDG_CONFIG_HOME", ConfigHome().c_str(), 1);
  setenv("XDG_CONFIG_DIRS", ConfigDir().c_str(), 1);
  setenv("NORVANE_MACHINE_REGISTRY", (root_ / "machine.reg").c_str(), 1);
  setenv("NORVANE_USER_REGISTRY", (root_ / "user.reg").c_str(), 1);
  ComponentTest::SetUp();
}

void FolderTest::TearDown() {
  ComponentTest::TearDown();
  std::error_code ignored;
  // A test may have taken rights from the root; without the owner's rights its contents could not
  // be listed or deleted. Only the root itself is changed, not what lies below it.
  fs::permissions(root_, fs::perms::owner_all, fs::perm_options::add, ignored);
  fs::remove_all(root_, ignored);
}

fs::path FolderTest::ConfigHome() const { return root_ / "config"; }

fs::path FolderTest::ConfigDir() const { return root_ / "xdg"; }

void FolderTest::WriteMachine(const std::vector<std::string>& lines) const {
  WriteRegistry(root_ / "machine.reg", lines);
}

void FolderTest::WriteUser(const std::vector<std::string>& lines) const {
  WriteRegistry(root_ / "user.reg", lines);
}

#endif

fs::path FolderTest::UserShellFolder() const {
  return ConfigHome() / "Norvane" / "Norvane PDF" / "Settings";
}

fs::path FolderTest::AdminShellFolder() const {
  return ConfigDir() / "Norvane" / "Norvane PDF" / "Settings";
}

void FolderTest::UseAdminFolder(const fs::path& folder,
                                const std::vector<std::string>& extra) const {
  // "@" stands for a key's default value. Extra lines follow in the same section, so they become
  // values of the admin key until one of them opens a bracketed key of its own.
  std::vector<std::string> lines = {
      "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Norvane\\PDF Admin Settings]",
      "@=" + RegString(folder.string())};
  lines.insert(lines.end(), extra.begin(), extra.end());
  WriteMachine(lines);
}

void FolderTest::UseUserFolder(const fs::path& folder) const {
  WriteUser({"[HKEY_CURRENT_USER\\Software\\Norvane\\PDF Settings]",
             "@=" + RegString(folder.string())});
}

void WriteSettingsFile(const fs::path& path) {
  fs::create_directories(path.parent_path());
  // The temporary stream closes at the end of this statement, so the file is complete when the
  // function returns.
  std::ofstream(path, std::ios::binary) << "<< >> setkalderparams\n";
}

std::string Utf8(const SharedUnicodeString& text) {
  std::u16string units;
  // Goes by size, since the stored text has no terminator. Writing i + 1 < Size() avoids
  // subtracting from an unsigned zero and passes over an odd last byte.
  for (std::size_t i = 0; i + 1 < text.Size(); i += 2) {
    units += static_cast<char16_t>((text.Data()[i] << 8) | text.Data()[i + 1]);
  }
  return Utf8Of(units);
}

std::vector<ListedEntry> ReadList(const KOB_T_NMT::CPOSArray& list) {
  std::vector<ListedEntry> entries;
  for (int32_t i = 0; i < list.Count(); ++i) {
    const KOB_T_NMT::CPOSDict entry(list.GetAt(i, false), false);
    ListedEntry read;
    read.settingsName = TextOf(entry.Get("SettingsName", false));
    read.fullFilePath = TextOf(entry.Get("FullFilePath", false));
    read.readOnly =
        KOB_T_NMT::CPOSNumber(entry.Get("ReadOnly", false), false).Get();
    const KOB_T_NMT::CPOSBinData modDate(entry.Get("ModDate", false), false);
    read.modDateType = modDate.GetTypeName();
    // The length is given because the data is binary and may hold zero bytes, where a plain C
    // string would end.
    read.modDate.assign(static_cast<const char*>(modDate.GetBinData()),
                        modDate.GetSize());
    const KOB_T_NMT::CPOSDict showHide = entry.GetDict("ShowHide", true);
    // When there is nothing to read the optional stays unset, so expectations can tell that from a
    // map of flags.
    if (!showHide.IsEmpty()) {
      std::map<std::string, double> flags;
      KOB_T_NMT::CPOSDictIterator it(showHide);
      for (it.Begin(); !it.IsDone(); it.Next()) {
        flags[it.CurKey()] =
            KOB_T_NMT::CPOSNumber(showHide.Get(it.CurKey(), false), false)
                .Get();
      }
      read.showHide = flags;
    }
    entries.push_back(read);
  }
  return entries;
}

std::vector<std::string> Names(const std::vector<ListedEntry>& entries) {
  // Order and duplicates are kept, so expectations check both.
  std::vector<std::string> names;
  for (const ListedEntry& entry : entries) names.push_back(entry.settingsName);
  return names;
}
