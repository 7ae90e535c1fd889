// Where the settings folders are: the registry text first, the shell folder
// with the suffix second; the user folder is made, the admin folder is not.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <cstdio>

#include <string>

#include "binding/errors.h"
#include "filemgmt/create_settings_data_store.h"
#include "filemgmt/default_settings_directory.h"
#include "filemgmt/settings_folders.h"
#include "filemgmt/wide_text.h"
#include "folder_fixture.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

SharedUnicodeString Path(const std::string& text) {
  std::u16string units(text.begin(), text.end());
  return MakeSharedUnicodeString(reinterpret_cast<const WCHAR*>(units.data()),
                                 units.size());
}

// What a failed call raised, or "" when it did not fail.
template <typename Op>
std::string FailureOf(Op op) {
  try {
    op();
  } catch (const std::exception& e) {
    return e.what();
  }
  return "";
}

using SettingsFoldersTest = FolderTest;

TEST_F(SettingsFoldersTest, UserFolderFromTheRegistryIsUsedAsStoredAndMade) {
  const fs::path folder = Root() / "a" / "b c" / "My Settings";
  UseUserFolder(folder);
  EXPECT_EQ(Utf8(GetDefaultPDFSettingsDirectory()), folder.string());
  EXPECT_TRUE(fs::is_directory(folder));

  // A trailing separator is kept as it is stored.
  UseUserFolder(folder.string() + "/");
  EXPECT_EQ(Utf8(GetDefaultPDFSettingsDirectory()), folder.string() + "/");
}

// The bytes of an ASCII text as UTF-16LE, in a .reg byte list.
std::string HexUnits(const std::string& text) {
  std::string list;
  char byte[8];
  for (char c : text) {
    std::snprintf(byte, sizeof byte, "%s%02x,00", list.empty() ? "" : ",",
                  static_cast<unsigned char>(c));
    list += byte;
  }
  return list;
}

// The text of the default value runs to its first zero unit or to the end
// of its data, whichever comes first.
TEST_F(SettingsFoldersTest, TheUserFolderTextEndsAtItsFirstZeroOrItsData) {
  const std::string folder = (Root() / "from-registry").string();
  const std::string lists[] = {
      HexUnits(folder),                                  // no terminator
      HexUnits(folder) + ",00,00," + HexUnits("/junk"),  // a zero inside
  };
  for (const std::string& list : lists) {
    WriteUser({"[HKEY_CURRENT_USER\\Software\\Norvane\\PDF Settings]",
               "@=hex(1):" + list});
    EXPECT_EQ(Utf8(GetDefaultPDFSettingsDirectory()), folder) << list;
  }
}

TEST_F(SettingsFoldersTest, UnsetUserValueFallsBackToTheShellFolder) {
  const std::vector<std::string> unset[] = {
    {},
    {"[HKEY_CURRENT_USER\\Software\\Norvane\\PDF Settings]"},
    {"[HKEY_CURRENT_USER\\Software\\Norvane\\PDF Settings]", "@=\"\""},
    // REG_EXPAND_SZ of "/tmp".
    {"[HKEY_CURRENT_USER\\Software\\Norvane\\PDF Settings]",
     "@=hex(2):2f,00,74,00,6d,00,70,00,00,00"},
    // A REG_SZ of zero units only names no folder.
    {"[HKEY_CURRENT_USER\\Software\\Norvane\\PDF Settings]",
     "@=hex(1):00,00,00,00"},
    // The machine's hive cannot pose as the user's.
    {"[HKEY_LOCAL_MACHINE\\Software\\Norvane\\PDF Settings]", "@=\"/x\""},
#if !defined(_WIN32)
    // On Linux a text of odd byte count in a registry file is not set:
    // "/tmp" and half a unit.
    {"[HKEY_CURRENT_USER\\Software\\Norvane\\PDF Settings]",
     "@=hex(1):2f,00,74,00,6d,00,70,00,00,00,41"},
#endif
  };
  for (const std::vector<std::string>& lines : unset) {
    WriteUser(lines);
    EXPECT_EQ(Utf8(GetDefaultPDFSettingsDirectory()),
              UserShellFolder().string())
        << ::testing::PrintToString(lines);
    EXPECT_TRUE(fs::is_directory(UserShellFolder()));
    // Only what the component made: on Windows the shell folder itself is
    // the prefix's own.
    fs::remove_all(ConfigHome() / "Norvane");
  }
}

TEST_F(SettingsFoldersTest, AdminFolderFromTheRegistryOrTheShellIsNeverMade) {
  std::unique_ptr<SettingsDataStore> store = CreateSettingsDataStore();
  EXPECT_EQ(Utf8(store->GetAdminSettingsDirectory()),
            AdminShellFolder().string());
  EXPECT_EQ(Utf8(store->GetUserSettingsDirectory()),
            UserShellFolder().string());
  EXPECT_FALSE(fs::exists(AdminShellFolder()));
  store.reset();

  const fs::path admin = Root() / "admin" / "settings";
  UseAdminFolder(admin);
  store = CreateSettingsDataStore();
  EXPECT_EQ(Utf8(store->GetAdminSettingsDirectory()), admin.string());
  EXPECT_FALSE(fs::exists(admin));
}

// The shell folders come from the XDG variables here: Linux only.
#if !defined(_WIN32)
TEST_F(SettingsFoldersTest, ShellFailureFailsTheCallAfterTheUserFolderIsMade) {
  // No user base at all.
  unsetenv("XDG_CONFIG_HOME");
  setenv("HOME", "relative/home", 1);
  EXPECT_EQ(FailureOf([] { GetDefaultPDFSettingsDirectory(); }),
            "Internal error: SHGetFolderPathW Failed");

  // A machine base too long for the shell's buffer fails the call too,
  // although the user folder comes from the registry and is made first.
  const fs::path folder = Root() / "user";
  UseUserFolder(folder);
  setenv("XDG_CONFIG_DIRS", ("/" + std::string(300, 'x')).c_str(), 1);
  EXPECT_EQ(FailureOf([] { GetDefaultPDFSettingsDirectory(); }),
            "Internal error: SHGetFolderPathW Failed");
  EXPECT_TRUE(fs::is_directory(folder));
}
#endif

TEST_F(SettingsFoldersTest, TooLongRegistryFolderIsAnOrderlyFailure) {
  UseUserFolder("/" + std::string(2100, 'd'));
  const std::string failure =
      FailureOf([] { GetDefaultPDFSettingsDirectory(); });
  EXPECT_NE(failure, "");
  EXPECT_NE(failure, "Internal error: SHGetFolderPathW Failed");
}

// The shell folders come from the XDG variables here: Linux only.
#if !defined(_WIN32)
TEST_F(SettingsFoldersTest, ShellSettingsDirectoryAddsOneSeparatorAndSuffix) {
  EXPECT_EQ(Utf8(GetShellSettingsDirectory(kCurrentUserDirectory)),
            ConfigHome().string() + "/Norvane/Norvane PDF/Settings");
  EXPECT_EQ(Utf8(GetShellSettingsDirectory(kAllUsersDirectory)),
            ConfigDir().string() + "/Norvane/Norvane PDF/Settings");
  // The shell folders themselves are made, not the settings folders below.
  EXPECT_TRUE(fs::is_directory(ConfigHome()));
  EXPECT_FALSE(fs::exists(ConfigHome() / "Norvane"));

  // A shell folder of 259 units still gets its separator.
  const std::string longest =
      ConfigHome().string() + "/" +
      std::string(258 - ConfigHome().string().size(), 'L');
  ASSERT_EQ(longest.size(), 259u);
  setenv("XDG_CONFIG_HOME", longest.c_str(), 1);
  EXPECT_EQ(Utf8(GetShellSettingsDirectory(kCurrentUserDirectory)),
            longest + "/Norvane/Norvane PDF/Settings");
  // A shell folder that ends in the separator gets no second one: the
  // stand-in drops trailing separators but from "/" itself (which exists,
  // so nothing is made).
  setenv("XDG_CONFIG_HOME", "/", 1);
  EXPECT_EQ(Utf8(GetShellSettingsDirectory(kCurrentUserDirectory)),
            "/Norvane/Norvane PDF/Settings");

  EXPECT_EQ(FailureOf([] { GetShellSettingsDirectory(2); }),
            "Internal error: Unknown directory type");
}
#endif

TEST_F(SettingsFoldersTest, CreateDirectoryPathMakesMissingLevelsInOrder) {
  EXPECT_FALSE(CreateDirectoryPath(SharedUnicodeString()));

  const fs::path deep = Root() / "one" / "two" / "three";
  EXPECT_TRUE(CreateDirectoryPath(Path(deep.string())));
  EXPECT_TRUE(fs::is_directory(deep));
  EXPECT_TRUE(CreateDirectoryPath(Path(deep.string())));  // exists already

  // A level that is a file stops the walk: deeper levels are not tried.
  WriteSettingsFile(Root() / "file");
  EXPECT_FALSE(
      CreateDirectoryPath(Path((Root() / "file" / "x" / "y").string())));
  EXPECT_FALSE(fs::exists(Root() / "file" / "x"));

  // Without any separator nothing is made, and that is success.
  const fs::path here = fs::current_path();
  fs::current_path(Root());
  EXPECT_TRUE(CreateDirectoryPath(Path("nameonly")));
  EXPECT_FALSE(fs::exists(Root() / "nameonly"));
  // Of a relative path the first level is never made.
  EXPECT_FALSE(CreateDirectoryPath(Path(WithSystemSeparators("first/second"))));
  EXPECT_FALSE(fs::exists(Root() / "first"));
  fs::current_path(here);
}

TEST_F(SettingsFoldersTest, FolderResolutionLeaksNothingWhenMemoryFails) {
  UseUserFolder(Root() / "user");
  UseAdminFolder(Root() / "admin");
  for (pdfhost::Resource resource :
       {pdfhost::Resource::Alloc, pdfhost::Resource::Buffer}) {
    // A failure while the registry's folder is read must fail the call,
    // never fall back to another folder. Every run makes the folder anew.
    const SweepResult sweep = SweepFaults(
        resource,
        [&] {
          fs::remove_all(Root() / "user");
          return Utf8(GetDefaultPDFSettingsDirectory());
        },
        [&](const std::string& folder) {
          EXPECT_EQ(folder, (Root() / "user").string());
        });
    EXPECT_FALSE(sweep.failures.empty());
    for (const SweepFailure& failure : sweep.failures) {
      EXPECT_EQ(failure.what, "bad allocation") << failure;
    }
  }
}

}  // namespace
