/*
 * Checks which leftovers of an interrupted write RemoveStaleFiles deletes and which lookalikes it
 * must spare. One test asks the two name predicates about plain strings; the others build entries
 * in the fixture's temp folder, backdate them with Age, run the removal for a settings path in
 * that folder, and then look at what still stands. Contents and modes are set before Age, because
 * writing into a folder renews its modification time and would make it young again.
 */
#include "files/stale_files.h"

#include <filesystem>
#include <string>

#include "clifiles/clifiles_test.h"

namespace {

namespace fs = std::filesystem;

using StaleFilesTest = CliFilesTest;

TEST_F(StaleFilesTest, OnlyTheExactPatternsAreLeftovers) {
  struct Case {
    const char* name;
    bool temporary;
    bool privateFolder;
  };
  // The whole name has to match: the prefix, exactly six letters or digits, and for the file
  // pattern a lower-case .tmp at the very end. Text before or after the pattern makes it a
  // stranger's name.
  const Case cases[] = {
      {".pdfsettings-Ab3xYz.tmp", true, false},
      {".pdfsettings-000000.tmp", true, false},
      {".pdfsettings-Ab3xY.tmp", false, false},    // five
      {".pdfsettings-Ab3xYzz.tmp", false, false},  // seven
      {".pdfsettings-Ab3x-z.tmp", false, false},
      {".pdfsettings-Ab3xYz.TMP", false, false},
      {"x.pdfsettings-Ab3xYz.tmp", false, false},
      {".pdfsettings-Ab3xYz.tmp.joboptions", false, false},
      {".pdfsettings.lock", false, false},
      {".pdfsettings-new-Ab3xYz", false, true},
      {".pdfsettings-new-Ab3xY", false, false},
      {".pdfsettings-new-Ab3xYz.joboptions", false, false},
      {"pdfsettings-new-Ab3xYz", false, false},
  };
  for (const Case& c : cases) {
    // Both predicates are asked about each name, so a name of one kind must also be refused by the
    // other.
    EXPECT_EQ(pdfcli::IsTemporaryFileName(c.name), c.temporary) << c.name;
    EXPECT_EQ(pdfcli::IsPrivateFolderName(c.name), c.privateFolder) << c.name;
  }
}

TEST_F(StaleFilesTest,
       OnlyOldPrivateFoldersOfTheWriteGoAndEverythingElseStays) {
  // Top-level files of the component's temporary pattern are no longer
  // the program's: a renamed file of the user's would pass any test.
  const std::string oldTemporary = temp / ".pdfsettings-aaaaaa.tmp";
  const std::string oldPrivate = temp / ".pdfsettings-new-cccccc";
  const std::string youngPrivate = temp / ".pdfsettings-new-dddddd";
  // An old private folder that holds a name the write never makes: a
  // folder of the user's renamed to the pattern.
  const std::string renamed = temp / ".pdfsettings-new-eeeeee";
  const std::string settings = temp / "kept.joboptions";
  const std::string folderNamedLikeAFile = temp / ".pdfsettings-ffffff.tmp";
  for (const std::string& file : {oldTemporary, settings}) {
    WriteWholeFile(file, "x");
  }
  for (const std::string& folder :
       {oldPrivate, youngPrivate, renamed, folderNamedLikeAFile}) {
    fs::create_directory(fs::path(folder));
  }
  // Both names are ones the removal accepts inside a private folder, so this folder has to go
  // although it is not empty.
  WriteWholeFile(oldPrivate + "/settings.new", "half");
  WriteWholeFile(oldPrivate + "/.pdfsettings-gggggg.tmp", "half");
  WriteWholeFile(youngPrivate + "/settings.new", "at work");
  WriteWholeFile(renamed + "/report.txt", "the user's");
#if !defined(_WIN32)
  // The mode a new folder gets depends on the umask. Setting 0700 here lets oldPrivate qualify,
  // and leaves age alone to save youngPrivate and content alone to save renamed.
  for (const std::string& folder : {oldPrivate, youngPrivate, renamed})
    fs::permissions(fs::path(folder), fs::perms::owner_all,
                    fs::perm_options::replace);
#endif
  for (const std::string& path :
       {oldTemporary, settings, oldPrivate, renamed, folderNamedLikeAFile}) {
    Age(path);
  }
  pdfcli::RemoveStaleFiles(pdfcli::HeldFolder(temp / "x.joboptions"));
  // Of the six entries made above only oldPrivate is gone.
  EXPECT_EQ(NamesIn(temp.Path()),
            (std::set<std::string>{
                ".pdfsettings-aaaaaa.tmp", ".pdfsettings-new-dddddd",
                ".pdfsettings-new-eeeeee", ".pdfsettings-ffffff.tmp",
                "kept.joboptions"}));
  // The names alone would not reveal a folder that was emptied but kept.
  EXPECT_EQ(ReadWholeFile(youngPrivate + "/settings.new"), "at work");
  EXPECT_EQ(ReadWholeFile(renamed + "/report.txt"), "the user's");
}

#if !defined(_WIN32)
TEST_F(StaleFilesTest, APrivateFolderOfAnotherModeStays) {
  // Made by the program, a private folder has mode 0700 exactly; a
  // folder of the user's renamed to the pattern rarely has.
  for (const fs::perms mode :
       {fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec,
        fs::perms::owner_all | fs::perms::others_exec}) {
    const std::string folder = temp / ".pdfsettings-new-jjjjjj";
    fs::create_directory(fs::path(folder));
    WriteWholeFile(folder + "/settings.new", "x");
    fs::permissions(fs::path(folder), mode, fs::perm_options::replace);
    // Name, age and content now all fit a leftover, so only the mode, 0750 or 0701, can save the
    // folder.
    Age(folder);
    pdfcli::RemoveStaleFiles(pdfcli::HeldFolder(temp / "x.joboptions"));
    EXPECT_TRUE(fs::exists(fs::path(folder + "/settings.new")));
    // The next round uses the same name and must start without this round's folder and mode.
    fs::remove_all(fs::path(folder));
  }
}
#endif

#if !defined(_WIN32)
TEST_F(StaleFilesTest, ALinkWithTheNameIsNeitherFollowedNorRemoved) {
  TempFolder elsewhere;
  const std::string victim = elsewhere / "victim";
  WriteWholeFile(victim, "mine");
  fs::create_directory(fs::path(elsewhere / "inside"));
  // A name the removal accepts, so following the folder link would delete this file.
  WriteWholeFile(elsewhere / "inside/settings.new", "mine too");
  fs::create_symlink(victim, temp / ".pdfsettings-hhhhhh.tmp");
  fs::create_directory_symlink(elsewhere / "inside",
                               temp / ".pdfsettings-new-iiiiii");
  // Old enough, were the links followed.
  Age(victim);
  Age(elsewhere / "inside");
  pdfcli::RemoveStaleFiles(pdfcli::HeldFolder(temp / "x.joboptions"));
  // The two links are all that temp holds, so a count of two means both are still there.
  EXPECT_EQ(NamesIn(temp.Path()).size(), 2u);
  EXPECT_EQ(ReadWholeFile(victim), "mine");
  EXPECT_EQ(ReadWholeFile(elsewhere / "inside/settings.new"), "mine too");
}
#endif

}  // namespace
