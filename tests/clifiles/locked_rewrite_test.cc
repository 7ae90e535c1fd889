/*
 * Changes a file between the steps of a read-then-write rewrite and checks that nothing is written
 * on the strength of outdated content. LockedRewrite is given the path to read and the path to
 * write. Read runs an action and hands back its result, repeating it if the file changed
 * meanwhile; Write runs its action if the file is still the one that was read, and otherwise
 * refuses. The folder's lock is held from construction to destruction.
 */
#include "files/locked_rewrite.h"

#include <filesystem>
#include <sstream>
#include <string>

#include "clifiles/clifiles_test.h"
#include "files/size_limit.h"

namespace {

namespace fs = std::filesystem;
using pdfcli::LockedRewrite;

using LockedRewriteTest = CliFilesTest;

// Another program's change that keeps the size and the modification time
// (as cp -p or rsync -t would leave them).
void ChangeKeepingSizeAndTime(const std::string& path) {
  const fs::file_time_type time = fs::last_write_time(fs::path(path));
  WriteWholeFile(path, std::string(ReadWholeFile(path).size(), 'y'));
  // Writing gave the file a new time, so the old one can be put back only afterwards.
  fs::last_write_time(fs::path(path), time);
}

TEST_F(LockedRewriteTest, AReadDuringAChangeIsMadeAgain) {
  const std::string file = temp / "a.joboptions";
  WriteWholeFile(file, "xxxx");
  LockedRewrite rewrite(file, file);
  int reads = 0;
  const std::string read = rewrite.Read([&] {
    const std::string text = ReadWholeFile(file);
    // The change comes after text was taken, so the first read holds the outdated "xxxx" and must
    // be thrown away. Only the first read is disturbed, which lets the second one settle on
    // "yyyy".
    if (++reads == 1) ChangeKeepingSizeAndTime(file);
    return text;
  });
  EXPECT_EQ(reads, 2);
  EXPECT_EQ(read, "yyyy");
  bool written = false;
  // The repeated read is the one that counts: the change made during the first must not refuse
  // this write.
  rewrite.Write([&] { written = true; });
  EXPECT_TRUE(written);
}

TEST_F(LockedRewriteTest, AChangeAfterTheReadRefusesTheWrite) {
  const std::string file = temp / "a.joboptions";
  const std::string output = temp / "out.joboptions";
  // A change with the same size and time; the file replaced by another;
  // the file removed.
  const std::function<void()> changes[] = {
      [&] { ChangeKeepingSizeAndTime(file); },
      [&] {
        WriteWholeFile(temp / "other", "xxxx");
        // The replacement has the same bytes, size and time, so just its being another file can
        // give it away.
        fs::last_write_time(fs::path(temp / "other"),
                            fs::last_write_time(fs::path(file)));
        fs::rename(fs::path(temp / "other"), fs::path(file));
      },
      [&] { fs::remove(fs::path(file)); },
  };
  for (const auto& change : changes) {
    // Each round starts from a fresh file, because the change before it altered, replaced or
    // removed the old one.
    WriteWholeFile(file, "xxxx");
    // Reading and writing different paths shows that the refusal names the file that was read.
    LockedRewrite rewrite(file, output);
    rewrite.Read([&] { return ReadWholeFile(file); });
    change();
    bool written = false;
    const auto [code, message] =
        Refusal([&] { rewrite.Write([&] { written = true; }); });
    EXPECT_EQ(code, 2);
    EXPECT_NE(message.find("'" + file + "'"), std::string::npos) << message;
    EXPECT_NE(message.find("nothing was written"), std::string::npos)
        << message;
    EXPECT_FALSE(written);
  }
}

TEST_F(LockedRewriteTest, AFileAboveTheLimitIsNotRead) {
  const std::string file = temp / "big.joboptions";
  const std::string atLimit(pdfcli::kMaxSettingsFileSize, ' ');
  WriteWholeFile(file, atLimit);
  {
    LockedRewrite rewrite(file, file);
    // The action does not open the file, so the size is judged by Read itself. Exactly the limit
    // still passes; one byte more, below, is refused before the action runs.
    EXPECT_EQ(rewrite.Read([] { return 1; }), 1);
  }
  WriteWholeFile(file, atLimit + " ");
  LockedRewrite rewrite(file, file);
  bool read = false;
  const auto [code, message] =
      Refusal([&] { rewrite.Read([&] { return read = true; }); });
  EXPECT_EQ(code, 2);
  EXPECT_NE(message.find("16 MiB"), std::string::npos) << message;
  EXPECT_FALSE(read);

  std::istringstream in(atLimit);
  EXPECT_EQ(pdfcli::ReadLimited(in, "standard input").size(), atLimit.size());
  std::istringstream over(atLimit + " ");
  EXPECT_EQ(Refusal([&] { pdfcli::ReadLimited(over, "standard input"); }).first,
            2);
}

TEST_F(LockedRewriteTest, TheLockIsHeldFromBeforeTheReadToTheEnd) {
  const std::string file = temp / "a.joboptions";
  WriteWholeFile(file, "x");
  {
    LockedRewrite rewrite(file, file);
    // Neither Read nor Write has been called, so the constructor alone must have taken the lock.
    EXPECT_EQ(Refusal([&] {
                pdfcli::FolderLock other(temp.Path(), file,
                                         std::chrono::milliseconds(0));
              }).first,
              2);
  }
  EXPECT_EQ(Refusal([&] {
              pdfcli::FolderLock other(temp.Path(), file,
                                       std::chrono::milliseconds(0));
            }).first,
            0);
}

}  // namespace
