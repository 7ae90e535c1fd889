/*
 * Checks how a finished file gets to its name. A PrivateFolder makes a folder of its own beside
 * the target, the test writes the text to file() inside it, and Move brings that file to the
 * target's name. The first argument of Move says whether a file already there may give way; if
 * not, the answer is kExists and both files stay as they are. When the object is destroyed, its
 * folder goes, with whatever is still in it.
 */
#include "files/private_folder.h"

#include <filesystem>
#include <string>

#include "clifiles/clifiles_test.h"
#include "files/held_folder.h"
#include "files/stale_files.h"

namespace {

namespace fs = std::filesystem;
using pdfcli::HeldFolder;
using pdfcli::MoveResult;
using pdfcli::PrivateFolder;

using PrivateFolderTest = CliFilesTest;

TEST_F(PrivateFolderTest, TheFileMovesOnlyWhereNothingIsUnlessReplacing) {
  const std::string target = temp / "new.joboptions";
  const HeldFolder held(target);
  long error = 0;
  {
    PrivateFolder made(held);
    EXPECT_TRUE(fs::is_directory(fs::path(temp / made.name())));
    WriteWholeFile(made.file(), "first");
    EXPECT_EQ(made.Move(false, &error), MoveResult::kMoved) << error;
  }
  {
    PrivateFolder made(held);
    WriteWholeFile(made.file(), "second");
    EXPECT_EQ(made.Move(false, &error), MoveResult::kExists);
    // A refused move leaves the new text where it was written, so the caller still has it until
    // the folder goes.
    EXPECT_EQ(ReadWholeFile(made.file()), "second");
  }
  EXPECT_EQ(ReadWholeFile(target), "first");
  {
    PrivateFolder made(held);
    WriteWholeFile(made.file(), "third");
    const MoveResult moved = made.Move(true, &error);
#if defined(_WIN32)
    EXPECT_EQ(moved, MoveResult::kMoved) << error;
#else
    // The old file is kept until the folder goes, and can have its name
    // back.
    ASSERT_EQ(moved, MoveResult::kExchanged) << error;
    EXPECT_EQ(made.Replaced().identity.size, 5u);
    // Swapping back gives "first" its name again and returns "third" to the private folder, which
    // is why the second Move has a file to exchange.
    EXPECT_TRUE(made.SwapBack());
    EXPECT_EQ(ReadWholeFile(target), "first");
    EXPECT_EQ(made.Move(true, &error), MoveResult::kExchanged) << error;
#endif
  }
  EXPECT_EQ(ReadWholeFile(target), "third");
  // The private folders went with what they held.
  EXPECT_EQ(NamesIn(temp.Path()), std::set<std::string>{"new.joboptions"});
}

TEST_F(PrivateFolderTest, ThePrivateFolderAndItsFileMatchNoSettingsName) {
  const HeldFolder held(temp / "x.joboptions");
  PrivateFolder made(held);
  EXPECT_TRUE(pdfcli::IsPrivateFolderName(made.name())) << made.name();
  EXPECT_FALSE(std::string(pdfcli::kPrivateFileName).ends_with(".joboptions"));
}

TEST_F(PrivateFolderTest, AMissingFolderIsRefusedWithTheFilesName) {
  const std::string missing = temp / "missing/x.joboptions";
  // The refusal comes from HeldFolder itself, before there is a private folder to write in.
  const auto [code, message] = Refusal([&] { HeldFolder held(missing); });
  EXPECT_EQ(code, 2);
  EXPECT_NE(message.find("cannot write '" + missing + "'"), std::string::npos)
      << message;
}

#if !defined(_WIN32)
TEST_F(PrivateFolderTest, ALinkAtTheNameIsNotFollowedNorReplacedByANewFile) {
  const std::string victim = temp / "victim";
  WriteWholeFile(victim, "mine");
  const std::string target = temp / "new.joboptions";
  const HeldFolder held(target);
  // The link is planted after the folder was resolved.
  for (const std::string& pointsTo : {victim, temp / "nowhere"}) {
    // Removes the link of the round before, not the file it points to; in the first round there is
    // nothing to remove.
    fs::remove(fs::path(target));
    fs::create_symlink(fs::path(pointsTo), fs::path(target));
    PrivateFolder made(held);
    WriteWholeFile(made.file(), "settings");
    long error = 0;
    // A link counts as something standing at the name even when it leads nowhere, so the second
    // round is refused like the first.
    EXPECT_EQ(made.Move(false, &error), MoveResult::kExists) << pointsTo;
    EXPECT_TRUE(fs::is_symlink(fs::path(target)));
  }
  EXPECT_EQ(ReadWholeFile(victim), "mine");
  EXPECT_FALSE(fs::exists(fs::path(temp / "nowhere")));
}

TEST_F(PrivateFolderTest, TheWriteReachesTheFolderHeldWhateverItsPathIsNow) {
  fs::create_directory(fs::path(temp / "a"));
  // Must come before the rename: the object keeps hold of the folder itself and not of its path,
  // so the write ends in b. Were the path looked up again, the file would land in the new, empty
  // a.
  const HeldFolder held(temp / "a/x.joboptions");
  // The folder's path now names another folder.
  fs::rename(fs::path(temp / "a"), fs::path(temp / "b"));
  fs::create_directory(fs::path(temp / "a"));
  {
    PrivateFolder made(held);
    WriteWholeFile(made.file(), "settings");
    long error = 0;
    EXPECT_EQ(made.Move(false, &error), MoveResult::kMoved) << error;
  }
  EXPECT_EQ(ReadWholeFile(temp / "b/x.joboptions"), "settings");
  EXPECT_TRUE(NamesIn(temp / "a").empty());
}
#endif

}  // namespace
