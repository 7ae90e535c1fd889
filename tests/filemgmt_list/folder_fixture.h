// The fixture of the settings folder and settings list tests: the component
// initialised with the host stand-in, and a temporary folder of the test's
// own. On Linux HOME, XDG_CONFIG_HOME, XDG_CONFIG_DIRS and the two registry
// file variables point into it, so that nothing reaches a real folder of
// the machine. On Windows the registry and the shell folders are the real
// ones of the test's Wine prefix: the registry lines are written as keys
// (support/registry_scene.h), and the keys and the settings folders below
// the shell folders are deleted at the end. The folder is removed at the
// end, and the host must hold nothing.
//
// Also: writing registry files and settings files, and reading a settings
// list into plain values for the expectations.
#ifndef PDFSETTINGS_TESTS_FILEMGMT_LIST_FOLDER_FIXTURE_H
#define PDFSETTINGS_TESTS_FILEMGMT_LIST_FOLDER_FIXTURE_H

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "filemgmt/shared_unicode_string.h"
#include "pos/pos_array.h"
#include "pos/pos_dict.h"
#include "support/component_test.h"
#include "support/reg_text.h"

class FolderTest : public ComponentTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  const std::filesystem::path& Root() const { return root_; }
  // The user's and the machine's application-data folders: on Linux
  // $XDG_CONFIG_HOME and the first entry of $XDG_CONFIG_DIRS, on Windows
  // CSIDL_APPDATA and CSIDL_COMMON_APPDATA.
  std::filesystem::path ConfigHome() const;
  std::filesystem::path ConfigDir() const;
  // The settings folders that the shell folders give.
  std::filesystem::path UserShellFolder() const;
  std::filesystem::path AdminShellFolder() const;

  // Writes a registry file of these lines (after the version header) as the
  // machine's or the user's hive (on Windows: its keys).
  void WriteMachine(const std::vector<std::string>& lines) const;
  void WriteUser(const std::vector<std::string>& lines) const;
  // A machine file whose admin key names folder (and holds extra lines).
  void UseAdminFolder(const std::filesystem::path& folder,
                      const std::vector<std::string>& extra = {}) const;
  void UseUserFolder(const std::filesystem::path& folder) const;

 private:
  std::filesystem::path root_;
};

// A settings file of a few bytes at path, its folders made.
void WriteSettingsFile(const std::filesystem::path& path);

// UTF-8 of a SharedUnicodeString.
std::string Utf8(const SharedUnicodeString& text);

// One entry of a settings list, read back.
struct ListedEntry {
  std::string settingsName;
  std::string fullFilePath;
  double readOnly = -1;
  std::string modDateType;
  std::string modDate;  // the bytes
  std::optional<std::map<std::string, double>> showHide;
};

std::vector<ListedEntry> ReadList(const KOB_T_NMT::CPOSArray& list);
std::vector<std::string> Names(const std::vector<ListedEntry>& entries);

#endif  // PDFSETTINGS_TESTS_FILEMGMT_LIST_FOLDER_FIXTURE_H
