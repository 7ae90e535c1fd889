// The settings list: the admin folder's files and then the user folder's,
// with name overrides, duplicates dropped, read-only flags and cloak flags.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "filemgmt/settings_list.h"
#include "folder_fixture.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using Flags = std::map<std::string, double>;
using KOB_T_NMT::CPOSArray;

// Builds an admin and a user folder on disk, points the registry at both, and checks the list that
// GetListofPDFSettings makes of them. Tests write their files and registry lines first and then
// call List, which returns the entries as plain ListedEntry values to compare by position or
// through Find. The admin folder is read before the user folder, so an admin entry takes a name
// before a user file can claim it. The last test repeats the call under injected failures and
// holds the surviving lists to looser rules.
class SettingsListTest : public FolderTest {
 protected:
  // The base set-up has to run first, because Root and the registry helpers come from it. Both
  // folders start out present and empty, so a test that needs a missing folder must remove it or
  // name another.
  void SetUp() override {
    FolderTest::SetUp();
    admin_ = Root() / "admin";
    user_ = Root() / "user";
    fs::create_directories(admin_);
    fs::create_directories(user_);
    UseUserFolder(user_);
    UseAdminFolder(admin_);
  }

  // The admin key with these extra lines (overrides, ShowHide subkeys).
  void AdminKeyWith(const std::vector<std::string>& lines) {
    UseAdminFolder(admin_, lines);
  }

  // The default application is the one kSampleAppSection names, so overrides written under that
  // section apply unless a test passes another name.
  static std::vector<ListedEntry> List(const char* application = "SampleApp") {
    return ReadList(GetListofPDFSettings(application));
  }

  // Gives the first entry with exactly this name, case included. The reference points into the
  // caller's vector, which must therefore outlive it; a temporary list would leave it dangling.
  static const ListedEntry& Find(const std::vector<ListedEntry>& entries,
                                 const std::string& name) {
    for (const ListedEntry& entry : entries) {
      if (entry.settingsName == name) return entry;
    }
    // Static, so that the reference stays valid after the return. ADD_FAILURE does not stop the
    // test, so later checks on a missing entry read these empty fields instead of invalid memory.
    static const ListedEntry none;
    ADD_FAILURE() << "no entry " << name;
    return none;
  }

  fs::path admin_;
  fs::path user_;
};

const std::string kSampleAppSection =
    "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Norvane\\PDF Admin Settings\\SampleApp]";

// First both folders exist without files; then the admin folder is gone and the user path names a
// folder not made yet. Neither case may raise an error.
TEST_F(SettingsListTest, EmptyOrMissingFoldersGiveAnEmptyList) {
  EXPECT_TRUE(List().empty());
  fs::remove_all(admin_);
  UseUserFolder(Root() / "missing" / "user");
  EXPECT_TRUE(List().empty());
}

TEST_F(SettingsListTest, EntriesHaveNamePathReadOnlyAndModDate) {
  WriteSettingsFile(user_ / "Mine.joboptions");
  // 2026-12-22T17:05:27.1234567Z.
  ASSERT_TRUE(SetWriteTime((user_ / "Mine.joboptions").string(), 1797959127,
                           123456700));
  const std::vector<ListedEntry> entries = List();
  // Fatal on purpose: the checks below index entry 0, which would be out of range in an empty
  // list.
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].settingsName, "Mine");
  EXPECT_EQ(entries[0].fullFilePath, (user_ / "Mine.joboptions").string());
  EXPECT_EQ(entries[0].readOnly, 0);
  EXPECT_EQ(entries[0].modDateType, "MS_FILETIME");
  // (1797959127 + 11644473600) * 10^7 + 1234567 intervals, low word first.
  const std::uint64_t filetime =
      (1797959127ull + 11644473600ull) * 10000000ull + 1234567ull;
  std::string bytes;
  // The shift brings byte i down and the cast keeps its low eight bits. The total here is
  // 134424327271234567, whose lowest byte is 7, so the expected text begins with the byte 07.
  for (int i = 0; i < 8; ++i) bytes += static_cast<char>(filetime >> (8 * i));
  EXPECT_EQ(entries[0].modDate, bytes);
  EXPECT_FALSE(entries[0].showHide.has_value());
}

TEST_F(SettingsListTest, AdminEntriesComeFirstReadOnlyAndWinOverTheUsers) {
  WriteSettingsFile(admin_ / "Standard.joboptions");
  // Written after Standard but expected before it, so the order of the list does not follow the
  // order in which the files were made.
  WriteSettingsFile(admin_ / "Alpha.joboptions");
  WriteSettingsFile(user_ / "Standard.joboptions");
  WriteSettingsFile(user_ / "Locked.joboptions");
  // fs::permissions replaces the whole mode by default, so the write permission goes away. That
  // alone makes this user file read-only, as no override names it.
  fs::permissions(user_ / "Locked.joboptions",
                  fs::perms::owner_read | fs::perms::group_read);
#if defined(_WIN32)
  // File names ignore case: no second file can differ by case alone.
  const std::vector<ListedEntry> entries = List();
  EXPECT_EQ(Names(entries),
            (std::vector<std::string>{"Alpha", "Standard", "Locked"}));
#else
  WriteSettingsFile(user_ / "standard.joboptions");  // case tells apart
  const std::vector<ListedEntry> entries = List();
  EXPECT_EQ(Names(entries), (std::vector<std::string>{"Alpha", "Standard",
                                                      "Locked", "standard"}));
  EXPECT_EQ(Find(entries, "standard").readOnly, 0);
#endif
  // The name alone would not tell which of the two Standard files survived; the path shows it is
  // the admin's.
  EXPECT_EQ(Find(entries, "Standard").fullFilePath,
            (admin_ / "Standard.joboptions").string());
  EXPECT_EQ(Find(entries, "Alpha").readOnly, 1);
  EXPECT_EQ(Find(entries, "Standard").readOnly, 1);
  EXPECT_EQ(Find(entries, "Locked").readOnly, 1);
}

TEST_F(SettingsListTest, NamesAndSuffixes) {
  // A file that is nothing but the suffix has no name left and is not listed.
  WriteSettingsFile(user_ / ".joboptions");
  WriteSettingsFile(user_ / "Print.JOBOPTIONS");
  WriteSettingsFile(user_ / "Notes.txt");
  WriteSettingsFile(user_ / "x.joboptions");
  // The suffix is matched in any case but cut from the name only when it is in lower case, so
  // Print.JOBOPTIONS keeps it while x.joboptions becomes x.
  EXPECT_EQ(Names(List()), (std::vector<std::string>{"Print.JOBOPTIONS", "x"}));
}

// A sub-folder is entered only if its own name ends in the suffix. Extra.joboptions is walked and
// gives Inner, but Deep.joboptions inside it is a second level, so Hidden must not appear.
TEST_F(SettingsListTest, OneSubFolderLevelIsWalkedAndFoldersAreNeverFiles) {
  WriteSettingsFile(user_ / "Extra.joboptions" / "Inner.joboptions");
  WriteSettingsFile(user_ / "Extra.joboptions" / "Deep.joboptions" /
                    "Hidden.joboptions");
  // This folder lacks the suffix, so its file cannot be reached under this path.
  WriteSettingsFile(user_ / "Extra" / "Never.joboptions");
#if defined(_WIN32)
  const std::vector<ListedEntry> entries = List();
  EXPECT_EQ(Names(entries), (std::vector<std::string>{"Inner"}));
#else
  // Symbolic links, which Wine does not make.
  fs::create_directory_symlink(user_ / "Extra", user_ / "Linked.joboptions");
  // The target does not exist, so the link is neither a file nor a folder to the walk and adds no
  // entry.
  fs::create_symlink(user_ / "gone", user_ / "Dangling.joboptions");
  const std::vector<ListedEntry> entries = List();
  // Linked.joboptions is a folder (links are followed) and is walked too.
  EXPECT_EQ(Names(entries), (std::vector<std::string>{"Inner", "Never"}));
  // The path keeps the link's name and is not resolved to the Extra folder behind it.
  EXPECT_EQ(Find(entries, "Never").fullFilePath,
            (user_ / "Linked.joboptions" / "Never.joboptions").string());
#endif
  EXPECT_EQ(Find(entries, "Inner").fullFilePath,
            (user_ / "Extra.joboptions" / "Inner.joboptions").string());
}

// The admin folder's sub-folder is walked like the user's, and what it
// holds is the administrator's: read-only, whatever its mode.
TEST_F(SettingsListTest, EntriesOfAnAdminSubFolderAreReadOnly) {
  WriteSettingsFile(admin_ / "Group.joboptions" / "Shared.joboptions");
  WriteSettingsFile(user_ / "Group.joboptions" / "Own.joboptions");
  const std::vector<ListedEntry> entries = List();
  // Both sub-folders are called Group.joboptions, yet both entries stay: duplicates are judged by
  // the settings name, not by the folder.
  EXPECT_EQ(Names(entries), (std::vector<std::string>{"Shared", "Own"}));
  EXPECT_EQ(Find(entries, "Shared").fullFilePath,
            (admin_ / "Group.joboptions" / "Shared.joboptions").string());
  EXPECT_EQ(Find(entries, "Shared").readOnly, 1);
  EXPECT_EQ(Find(entries, "Own").readOnly, 0);
}

TEST_F(SettingsListTest, OverridesRenameLockAndHideUserFiles) {
  AdminKeyWith({kSampleAppSection, "\"Standard\"=\"Company Standard\"",
                "\"Mine\"=\"Renamed\""});
  WriteSettingsFile(admin_ / "Standard.joboptions");
  WriteSettingsFile(user_ / "Company Standard.joboptions");
  WriteSettingsFile(user_ / "Mine.joboptions");
  const std::vector<ListedEntry> entries = List();
  // The admin's Standard is renamed before duplicates are checked, so it takes the name Company
  // Standard and the user's file of that name is dropped.
  EXPECT_EQ(Names(entries),
            (std::vector<std::string>{"Company Standard", "Renamed"}));
  EXPECT_EQ(Find(entries, "Company Standard").fullFilePath,
            (admin_ / "Standard.joboptions").string());
  EXPECT_EQ(Find(entries, "Renamed").readOnly, 1);  // locked by the override
  // The flags follow the file, not the new name.
  EXPECT_EQ(
      Find(entries, "Company Standard").showHide,
      (Flags{{"Pagemoor", 0}, {"Pixmere", 0}, {"Vectorn", 0}, {"Webbrel", 0}}));

  // Overrides belong to one application: another lists the files as they
  // are, the same list as for any other application without overrides.
  const std::vector<std::string> others = Names(List("OtherApp"));
  // Without the override the admin file keeps the name Standard, so the user's Company Standard no
  // longer clashes and is listed again.
  EXPECT_EQ(others,
            (std::vector<std::string>{"Standard", "Company Standard", "Mine"}));
  EXPECT_EQ(Names(List("ThirdApp")), others);
}

TEST_F(SettingsListTest, EmptyOverrideDataGivesAnEmptyName) {
  // A value with zero bytes of data still counts as an override: it replaces the name with an
  // empty one and locks the entry, rather than being skipped.
  AdminKeyWith({kSampleAppSection, "\"Mine\"=hex:"});
  WriteSettingsFile(user_ / "Mine.joboptions");
  const std::vector<ListedEntry> entries = List();
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].settingsName, "");
  EXPECT_EQ(entries[0].readOnly, 1);
}

TEST_F(SettingsListTest, CloakFlagsFollowTheTableAndTheRegistry) {
  AdminKeyWith(
      {"[HKEY_LOCAL_MACHINE\\SOFTWARE\\Norvane\\PDF Admin Settings\\ShowHide\\"
       "Pixmere]",
       "\"My Preset\"=\"0\""});
  WriteSettingsFile(user_ / "Standard.joboptions");
  WriteSettingsFile(user_ / "Smallest.joboptions");
  WriteSettingsFile(user_ / "My Preset.joboptions");
  WriteSettingsFile(user_ / "Press Quality.JOBOPTIONS");
  const std::vector<ListedEntry> entries = List();
  EXPECT_EQ(
      Find(entries, "Standard").showHide,
      (Flags{{"Pagemoor", 0}, {"Pixmere", 0}, {"Vectorn", 0}, {"Webbrel", 0}}));
  // An entry that was missing altogether would have no flags either, but Find records a failure
  // for it, so this proves the file is listed without flags.
  EXPECT_FALSE(Find(entries, "Smallest").showHide.has_value());
  EXPECT_EQ(Find(entries, "My Preset").showHide, (Flags{{"Pixmere", 0}}));
  // The suffix is dropped in any case for the preset name.
  EXPECT_EQ(Find(entries, "Press Quality.JOBOPTIONS").showHide,
            (Flags{{"Webbrel", 0}}));
}

TEST_F(SettingsListTest, FailedAllocationsNeverLetADuplicateThrough) {
  AdminKeyWith({kSampleAppSection, "\"Standard\"=\"Company Standard\"",
                "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Norvane\\PDF Admin "
                "Settings\\ShowHide\\Webbrel]",
                "\"Mine\"=\"1\""});
  // Each preset sits in both folders, so with no fault the user's copies are all duplicates and
  // three admin entries remain: Mine, Other and Company Standard.
  for (const char* name : {"Standard", "Mine", "Other"}) {
    WriteSettingsFile(admin_ / (std::string(name) + ".joboptions"));
    WriteSettingsFile(user_ / (std::string(name) + ".joboptions"));
  }
  WriteSettingsFile(user_ / "Company Standard.joboptions");
  // A further Mine, reached through the sub-folder walk, so that the duplicate check is tried
  // there as well.
  WriteSettingsFile(user_ / "Sub.joboptions" / "Mine.joboptions");
  // All eight files are allowed, the user's copies included: the check accepts a user's file where
  // the admin's is missing, as long as no name repeats.
  const std::set<std::string> files = {
      (admin_ / "Standard.joboptions").string(),
      (admin_ / "Mine.joboptions").string(),
      (admin_ / "Other.joboptions").string(),
      (user_ / "Standard.joboptions").string(),
      (user_ / "Mine.joboptions").string(),
      (user_ / "Other.joboptions").string(),
      (user_ / "Company Standard.joboptions").string(),
      (user_ / "Sub.joboptions" / "Mine.joboptions").string()};
  // The flags of each preset, by file name; a failure inside the merge may
  // leave a preset's flags out, never give it others.
  const std::map<std::string, Flags> flags = {
      {"Standard",
       {{"Pagemoor", 0}, {"Pixmere", 0}, {"Vectorn", 0}, {"Webbrel", 0}}},
      {"Mine", {{"Webbrel", 1}}}};
  // Whatever failed, the list holds no name twice, only files that are
  // there, each at most once, with its own flags (or fewer) and locked when
  // it comes from the admin folder.
  const auto check = [&](const CPOSArray& list) {
    const std::vector<ListedEntry> entries = ReadList(list);
    std::set<std::string> names;
    std::set<std::string> paths;
    for (const ListedEntry& entry : entries) {
      EXPECT_TRUE(names.insert(entry.settingsName).second)
          << "listed twice: " << entry.settingsName;
      EXPECT_TRUE(paths.insert(entry.fullFilePath).second)
          << "listed twice: " << entry.fullFilePath;
      EXPECT_EQ(files.count(entry.fullFilePath), 1u) << entry.fullFilePath;
      // Searching backwards from position 0 can match only at the start, so this tests for the
      // admin folder as a prefix. User entries are left unchecked, since an override may lock them
      // too.
      if (entry.fullFilePath.rfind(admin_.string(), 0) == 0) {
        EXPECT_EQ(entry.readOnly, 1) << entry.fullFilePath;
      }
      // Looked up by file stem because an override changes the listed name: the admin's Standard
      // is listed as Company Standard but must carry Standard's flags.
      const auto own = flags.find(fs::path(entry.fullFilePath).stem().string());
      if (!entry.showHide.has_value()) continue;
      // Other and Company Standard have no row in the table, so any flags on those files fail
      // here. The assertion leaves the lambda before own is dereferenced, ending this check but
      // not the sweep.
      ASSERT_NE(own, flags.end()) << entry.fullFilePath;
      for (const auto& [application, flag] : *entry.showHide) {
        EXPECT_EQ(own->second.count(application), 1u)
            << entry.fullFilePath << " " << application;
        // The expectation above does not stop the loop, and at would throw for an application that
        // is not in the row.
        if (own->second.count(application) == 1) {
          EXPECT_EQ(own->second.at(application), flag) << entry.fullFilePath;
        }
      }
    }
  };
  // Two forms over four resources make eight sweeps, each building the list from the same files
  // and registry text.
  for (FaultForm form : {FaultForm::kOnce, FaultForm::kSticky}) {
    for (pdfhost::Resource resource :
         {pdfhost::Resource::Alloc, pdfhost::Resource::PosObject,
          pdfhost::Resource::StringAtom, pdfhost::Resource::Buffer}) {
      const SweepResult sweep = SweepFaults(
          {resource, form}, [] { return GetListofPDFSettings("SampleApp"); },
          check);
      for (const SweepFailure& failure : sweep.failures) {
        // The built-in cloak table that the host could not make fails as a
        // dictionary that is not there.
        EXPECT_TRUE(failure.what == "bad allocation" ||
                    failure.what == "invalid container" ||
                    failure.what ==
                        "downcast from CPOSObject to CPOSDict failed")
            << failure;
      }
    }
  }
}

}  // namespace
