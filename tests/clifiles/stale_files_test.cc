/*
 * Decides which names are leftovers of an interrupted write and which of these the cleanup may
 * delete. IsTemporaryFileName and IsPrivateFolderName judge a name alone. RemoveStaleFiles also
 * looks at the age and kind of an entry, since a young one may belong to a writer still at work.
 * The fixture's Age sets times back, so no test has to wait.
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
  // Exactly six letters or digits must stand between the fixed parts, with nothing before or
  // after, and the case of the ending counts. Ab3xYz fits; Ab3xY has five, Ab3xYzz seven, and
  // Ab3x-z holds a hyphen.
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
    EXPECT_EQ(pdfcli::IsTemporaryFileName(c.name), c.temporary) << c.name;
    EXPECT_EQ(pdfcli::IsPrivateFolderName(c.name), c.privateFolder) << c.name;
  }
}

TEST_F(StaleFilesTest, OldLeftoversGoAndEverythingElseStays) {
  const std::string oldTemporary = temp / ".pdfsettings-aaaaaa.tmp";
  const std::string youngTemporary = temp / ".pdfsettings-bbbbbb.tmp";
  const std::string oldPrivate = temp / ".pdfsettings-new-cccccc";
  const std::string youngPrivate = temp / ".pdfsettings-new-dddddd";
  const std::string settings = temp / "kept.joboptions";
  const std::string lookalike = temp / ".pdfsettings-eeeeee.tmp.bak";
  // Its name and age would both make it a leftover, but it is a folder where a file is expected,
  // so it must stay.
  const std::string folderNamedLikeAFile = temp / ".pdfsettings-ffffff.tmp";
  for (const std::string& file :
       {oldTemporary, youngTemporary, settings, lookalike}) {
    WriteWholeFile(file, "x");
  }
  for (const std::string& folder :
       {oldPrivate, youngPrivate, folderNamedLikeAFile}) {
    fs::create_directory(fs::path(folder));
  }
  WriteWholeFile(oldPrivate + "/settings.new", "half");
  // The files inside oldPrivate are not aged: the folder's own age decides, and it goes with
  // everything in it.
  WriteWholeFile(oldPrivate + "/.pdfsettings-gggggg.tmp", "half");
  WriteWholeFile(youngPrivate + "/settings.new", "at work");
  // Ageing comes after all the writing, because making a file inside a folder renews the folder's
  // time, and oldPrivate would count as young again.
  for (const std::string& path :
       {oldTemporary, settings, lookalike, oldPrivate, folderNamedLikeAFile}) {
    Age(path);
  }
  pdfcli::RemoveStaleFiles(temp.Path());
  EXPECT_EQ(NamesIn(temp.Path()),
            (std::set<std::string>{
                ".pdfsettings-bbbbbb.tmp", ".pdfsettings-new-dddddd",
                ".pdfsettings-eeeeee.tmp.bak", ".pdfsettings-ffffff.tmp",
                "kept.joboptions"}));
  EXPECT_EQ(ReadWholeFile(youngPrivate + "/settings.new"), "at work");
}

#if !defined(_WIN32)
TEST_F(StaleFilesTest, ALinkWithTheNameIsNeitherFollowedNorRemoved) {
  // The link targets lie in another folder, so the names counted in temp are just the two links.
  TempFolder elsewhere;
  const std::string victim = elsewhere / "victim";
  WriteWholeFile(victim, "mine");
  fs::create_directory(fs::path(elsewhere / "inside"));
  WriteWholeFile(elsewhere / "inside/settings.new", "mine too");
  fs::create_symlink(victim, temp / ".pdfsettings-hhhhhh.tmp");
  fs::create_directory_symlink(elsewhere / "inside",
                               temp / ".pdfsettings-new-iiiiii");
  pdfcli::RemoveStaleFiles(temp.Path());
  EXPECT_EQ(NamesIn(temp.Path()).size(), 2u);
  EXPECT_EQ(ReadWholeFile(victim), "mine");
  EXPECT_EQ(ReadWholeFile(elsewhere / "inside/settings.new"), "mine too");
}
#endif

}  // namespace
