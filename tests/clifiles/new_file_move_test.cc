/*
 * Puts a finished file under its final name unless something already stands there. A PrivateFolder
 * is made in the given folder, the content is written to its file(), and MoveWithoutReplacing then
 * moves that file to the target and answers kMoved or kExists. The private folder is removed with
 * its object, so whatever a refused move left in it goes too.
 */
#include "files/new_file_move.h"

#include <filesystem>
#include <string>

#include "clifiles/clifiles_test.h"
#include "files/stale_files.h"

namespace {

namespace fs = std::filesystem;
using pdfcli::MoveResult;
using pdfcli::MoveWithoutReplacing;
using pdfcli::PrivateFolder;

using NewFileMoveTest = CliFilesTest;

TEST_F(NewFileMoveTest, TheFileMovesOnlyWhereNothingIs) {
  const std::string target = temp / "new.joboptions";
  {
    PrivateFolder made(temp.Path(), target);
    EXPECT_TRUE(fs::is_directory(fs::path(made.path())));
    WriteWholeFile(made.file(), "first");
    std::string reason;
    EXPECT_EQ(MoveWithoutReplacing(made.file(), target, &reason),
              MoveResult::kMoved)
        << reason;
  }
  {
    PrivateFolder made(temp.Path(), target);
    WriteWholeFile(made.file(), "second");
    std::string reason;
    EXPECT_EQ(MoveWithoutReplacing(made.file(), target, &reason),
              MoveResult::kExists);
    // A refused move leaves the source whole, and it can still be used while made lives.
    EXPECT_EQ(ReadWholeFile(made.file()), "second");
  }
  EXPECT_EQ(ReadWholeFile(target), "first");
  // The private folders went with what they held.
  EXPECT_EQ(NamesIn(temp.Path()), std::set<std::string>{"new.joboptions"});
}

TEST_F(NewFileMoveTest, ThePrivateFolderAndItsFileMatchNoSettingsName) {
  PrivateFolder made(temp.Path(), temp / "x.joboptions");
  const std::string name = fs::path(made.path()).filename().string();
  // The cleanup of leftovers goes by this name pattern; a private folder named otherwise would
  // stay behind after a killed run.
  EXPECT_TRUE(pdfcli::IsPrivateFolderName(name)) << name;
  EXPECT_FALSE(std::string(pdfcli::kPrivateFileName).ends_with(".joboptions"));
  EXPECT_EQ(fs::path(made.file()).parent_path(), fs::path(made.path()));
}

TEST_F(NewFileMoveTest, AFolderThatCannotBeMadeIsRefusedWithTheFilesName) {
  // This folder is not created, so nothing can be made inside it. The message must name the file
  // the user asked for, not the private folder.
  const std::string missing = temp / "missing";
  const auto [code, message] =
      Refusal([&] { PrivateFolder made(missing, missing + "/x.joboptions"); });
  EXPECT_EQ(code, 2);
  EXPECT_NE(message.find("cannot make '" + missing + "/x.joboptions'"),
            std::string::npos)
      << message;
}

#if !defined(_WIN32)
TEST_F(NewFileMoveTest, ALinkAtTheNameIsNotFollowedNorReplaced) {
  const std::string victim = temp / "victim";
  WriteWholeFile(victim, "mine");
  const std::string target = temp / "new.joboptions";
  // One link leads to a file and the other to nothing. For the second, a check that follows links
  // would report the name as free.
  for (const std::string& pointsTo : {victim, temp / "nowhere"}) {
    // This removes the link itself, not what it points to; in the first round there is nothing to
    // remove, which is no error.
    fs::remove(target);
    fs::create_symlink(pointsTo, target);
    PrivateFolder made(temp.Path(), target);
    WriteWholeFile(made.file(), "settings");
    std::string reason;
    EXPECT_EQ(MoveWithoutReplacing(made.file(), target, &reason),
              MoveResult::kExists)
        << pointsTo;
    EXPECT_TRUE(fs::is_symlink(target));
  }
  EXPECT_EQ(ReadWholeFile(victim), "mine");
  EXPECT_FALSE(fs::exists(temp / "nowhere"));
}
#endif

}  // namespace
