/*
 * Sets up and clears the registry and settings folders that a test's program run will see. On
 * Windows these are real hives and shell folders, which outlive a test and so need deleting;
 * elsewhere they are files below the scratch folder and go with it. A test writes its registry
 * lines first and then starts the program. SetUp clears the system scene before it makes the
 * folder, and TearDown removes the folder before clearing again.
 */
#include "cli/cli_test.h"

#include <fstream>

#if defined(_WIN32)
#include <shlobj.h>
#include <windows.h>

#include "support/registry_scene.h"
#endif

namespace pdfcli_test {

namespace fs = std::filesystem;

namespace {

const fs::path kSettingsBelowAppData =
    fs::path("Norvane") / "Norvane PDF" / "Settings";

#if defined(_WIN32)
fs::path ShellFolder(int csidl) {
  wchar_t path[MAX_PATH];
  if (SHGetFolderPathW(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, path) !=
      S_OK) {
    ADD_FAILURE() << "no shell folder " << csidl;
    return {};
  }
  return fs::path(path);
}
#endif

}  // namespace

#if defined(_WIN32)

fs::path CliTest::UserSettingsFolder() const {
  return ShellFolder(CSIDL_APPDATA) / kSettingsBelowAppData;
}

void CliTest::WriteRegistry(const char* file,
                            const std::vector<std::string>& lines) const {
  const std::string name = file;
  ASSERT_TRUE(name == "machine.reg" || name == "user.reg") << name;
  registry_scene::WriteHive(
      name == "machine.reg" ? "HKEY_LOCAL_MACHINE" : "HKEY_CURRENT_USER",
      lines);
}

void CliTest::RemoveFolder() const {
  // The path is empty when SetUp could not make a folder; TearDown runs even then.
  if (folder.empty()) return;
  std::error_code ignored;
  for (const fs::directory_entry& entry :
       fs::recursive_directory_iterator(folder, ignored)) {
    SetFileAttributesW(entry.path().c_str(), FILE_ATTRIBUTE_NORMAL);
  }
  fs::remove_all(folder, ignored);
}

void CliTest::ForgetSystemScene() {
  registry_scene::DeleteAll();
  for (int csidl : {CSIDL_APPDATA, CSIDL_COMMON_APPDATA}) {
    std::error_code ignored;
    fs::remove_all(ShellFolder(csidl) / "Norvane", ignored);
  }
}

#else

fs::path CliTest::UserSettingsFolder() const {
  return folder / "config" / kSettingsBelowAppData;
}

void CliTest::WriteRegistry(const char* file,
                            const std::vector<std::string>& lines) const {
  std::ofstream out(folder / file, std::ios::binary);
  out << "Windows Registry Editor Version 5.00\r\n\r\n";
  for (const std::string& line : lines) out << line << "\r\n";
}

void CliTest::RemoveFolder() const {
  if (!folder.empty()) fs::remove_all(folder);
}

void CliTest::ForgetSystemScene() {}

#endif

}  // namespace pdfcli_test
