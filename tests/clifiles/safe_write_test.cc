/*
 * Checks the whole course of changing a file safely: make a SafeWrite for the target, Lock, Read
 * the old content, then Write or WriteOrRefuse. The callback of the write is handed a path other
 * than the target's and fills it; the new text takes the target's name only after that. Read also
 * notes the state of the file it read, so a change during the read makes it read again, and a
 * later change refuses the write. The lock lasts until the object is destroyed. kReplace is for a
 * file that exists, kCreate for a name that must be free.
 */
#include "files/safe_write.h"

#include <sys/stat.h>
#include <filesystem>

#include <sstream>
#include <string>

#include "clifiles/clifiles_test.h"
#include "files/size_limit.h"

namespace {

namespace fs = std::filesystem;
using pdfcli::SafeWrite;
using Mode = SafeWrite::Mode;

using SafeWriteTest = CliFilesTest;

// Another program's change that keeps the size and the modification time
// (as cp -p or rsync -t would leave them).
void ChangeKeepingSizeAndTime(const std::string& path) {
  // The time is taken before the write and put back after it, and the new text has as many bytes
  // as the old: "xxxx" becomes "yyyy". A comparison of size and time alone would see no change.
  const fs::file_time_type time = fs::last_write_time(fs::path(path));
  WriteWholeFile(path, std::string(ReadWholeFile(path).size(), 'y'));
  fs::last_write_time(fs::path(path), time);
}

void WriteText(const std::string& path, const std::string& text) {
  WriteWholeFile(path, text);
}

TEST_F(SafeWriteTest, AReadDuringAChangeIsMadeAgain) {
  const std::string file = temp / "a.joboptions";
  WriteWholeFile(file, "xxxx");
  SafeWrite write(file, Mode::kReplace);
  write.Lock();
  int reads = 0;
  const std::string read = write.Read([&] {
    const std::string text = ReadWholeFile(file);
    // Only the first pass changes the file, after its text was taken: that pass returns "xxxx",
    // which is out of date, and the second returns "yyyy" from a file that now holds still. A
    // change in every pass would leave no steady state to read.
    if (++reads == 1) ChangeKeepingSizeAndTime(file);
    return text;
  });
  EXPECT_EQ(reads, 2);
  EXPECT_EQ(read, "yyyy");
  EXPECT_TRUE(
      write.Write([&](const std::string& path) { WriteText(path, "new"); }));
  EXPECT_EQ(ReadWholeFile(file), "new");
  // Nothing but the lock file may remain beside the settings, so whatever the write made for its
  // own use has to be gone.
  EXPECT_EQ(NamesIn(temp.Path()),
            (std::set<std::string>{".pdfsettings.lock", "a.joboptions"}));
}

TEST_F(SafeWriteTest, AChangeAfterTheReadRefusesTheWrite) {
  const std::string file = temp / "a.joboptions";
  const std::string output = temp / "out.joboptions";
  // A change with the same size and time; the file replaced by another;
  // the file removed.
  const std::function<void()> changes[] = {
      [&] { ChangeKeepingSizeAndTime(file); },
      [&] {
        WriteWholeFile(temp / "other", "xxxx");
        // The replacement has the same bytes, size and time as the file it takes the place of, so
        // only its being another file can give it away.
        fs::last_write_time(fs::path(temp / "other"),
                            fs::last_write_time(fs::path(file)));
        fs::rename(fs::path(temp / "other"), fs::path(file));
      },
      [&] { fs::remove(fs::path(file)); },
  };
  for (const auto& change : changes) {
    // The second target is a different file from the one read, which the third constructor
    // argument names. The refusal depends on the file read, so it must come for both targets.
    for (const std::string& target : {file, output}) {
      // Each round starts afresh, since the change before it may have rewritten, replaced or
      // removed the file.
      WriteWholeFile(file, "xxxx");
      fs::remove(fs::path(output));
      SafeWrite write(target, Mode::kReplace, file);
      write.Lock();
      write.Read([&] { return ReadWholeFile(file); });
      bool written = false;
      const auto [code, message] = Refusal([&] {
        write.WriteOrRefuse([&](const std::string& path) {
          WriteText(path, "new");
          // The change falls after the read and before the new text gets its name. That written is
          // true afterwards shows that the refusal came from the check made then, and not from
          // Lock or Read.
          change();
          written = true;
        });
      });
      EXPECT_EQ(code, 2);
      EXPECT_NE(message.find("'" + file + "'"), std::string::npos) << message;
      EXPECT_NE(message.find("nothing was written"), std::string::npos)
          << message;
      EXPECT_TRUE(written);
      EXPECT_FALSE(fs::exists(fs::path(output)));
      // After the third change the file is gone; after the other two it holds "yyyy" or "xxxx",
      // and in no case the new text.
      if (fs::exists(fs::path(file))) {
        EXPECT_NE(ReadWholeFile(file), "new");
      }
    }
  }
}

TEST_F(SafeWriteTest, AFileAboveTheLimitIsNeitherReadNorWritten) {
  const std::string file = temp / "big.joboptions";
  // A file of exactly the limit is accepted. Going over it is refused both ways: two bytes more
  // when writing, and one byte more when reading.
  const std::string atLimit(pdfcli::kMaxSettingsFileSize, ' ');
  WriteWholeFile(file, atLimit);
  {
    SafeWrite write(file, Mode::kReplace);
    write.Lock();
    EXPECT_EQ(write.Read([] { return 1; }), 1);
    // A new text above the limit replaces nothing.
    const auto [code, message] = Refusal([&] {
      write.Write(
          [&](const std::string& path) { WriteText(path, atLimit + "  "); });
    });
    EXPECT_EQ(code, 2);
    // The size named is that of the new text, not that of the file on disk, which is still at the
    // limit.
    EXPECT_NE(message.find(std::to_string(atLimit.size() + 2) + " bytes"),
              std::string::npos)
        << message;
    EXPECT_NE(message.find("16 MiB"), std::string::npos) << message;
    EXPECT_EQ(ReadWholeFile(file).size(), atLimit.size());
  }
  WriteWholeFile(file, atLimit + " ");
  SafeWrite write(file, Mode::kReplace);
  write.Lock();
  bool read = false;
  // The size is checked before the callback runs, so read stays false and the large file is not
  // loaded at all.
  const auto [code, message] =
      Refusal([&] { write.Read([&] { return read = true; }); });
  EXPECT_EQ(code, 2);
  EXPECT_NE(message.find("16 MiB"), std::string::npos) << message;
  EXPECT_FALSE(read);

  // A stream is held to the same limit, with the last accepted and the first refused length tried.
  std::istringstream in(atLimit);
  EXPECT_EQ(pdfcli::ReadLimited(in, "standard input").size(), atLimit.size());
  std::istringstream over(atLimit + " ");
  EXPECT_EQ(Refusal([&] { pdfcli::ReadLimited(over, "standard input"); }).first,
            2);
}

TEST_F(SafeWriteTest, AnActionBeforeTheMoveSeesTheOldFileUnderTheLock) {
  const std::string file = temp / "a.joboptions";
  WriteWholeFile(file, "old");
  SafeWrite write(file, Mode::kReplace);
  write.Lock();
  write.Read([] { return 0; });
  std::string seen;
  // The action is only handed over here and runs within WriteOrRefuse, while the target still has
  // its old content.
  write.BeforeMove([&] { seen = ReadWholeFile(file); });
  write.WriteOrRefuse([&](const std::string& path) { WriteText(path, "new"); });
  EXPECT_EQ(seen, "old");
  EXPECT_EQ(ReadWholeFile(file), "new");
}

TEST_F(SafeWriteTest, TheLockIsHeldFromTheLockToTheEnd) {
  const std::string file = temp / "a.joboptions";
  WriteWholeFile(file, "x");
  const pdfcli::HeldFolder held(file);
  // Tries to take the lock itself, without waiting. When that succeeds, the lock is let go again
  // before the answer is returned, so asking does not disturb the SafeWrite under test.
  const auto locked = [&] {
    return Refusal([&] {
             pdfcli::FolderLock other(held, pdfcli::FolderLock::Need::kWrite,
                                      std::chrono::milliseconds(0));
           }).first == 2;
  };
  {
    SafeWrite write(file, Mode::kReplace);
    // A dry run stops before the lock.
    EXPECT_FALSE(locked());
    write.Lock();
    EXPECT_TRUE(locked());
  }
  EXPECT_FALSE(locked());
}

TEST_F(SafeWriteTest, ANewFileIsMadeOnlyWhereNothingStands) {
  const std::string file = temp / "new.joboptions";
  {
    SafeWrite write(file, Mode::kCreate);
    ASSERT_TRUE(write.Lock());
    // With kCreate a name that was free at Lock but is taken by the time of the move makes Write
    // return false, without an exception, and the other file is left as it is.
    EXPECT_TRUE(write.Write([&](const std::string& path) {
      WriteText(path, "first");
      // Something appears at the name meanwhile.
      WriteWholeFile(file, "theirs");
    }) == false);
  }
  EXPECT_EQ(ReadWholeFile(file), "theirs");
  SafeWrite again(file, Mode::kCreate);
  // The name is occupied from the start this time, so Lock already answers false.
  EXPECT_FALSE(again.Lock());
}

#if !defined(_WIN32)
TEST_F(SafeWriteTest, WhatIsNoRegularFileIsNeverReplaced) {
  const std::string fifo = temp / "fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  SafeWrite write(fifo, Mode::kReplace);
  // The refusal comes from Lock, before any reading; opening a pipe that has no writer could
  // block.
  const auto [code, message] = Refusal([&] { write.Lock(); });
  EXPECT_EQ(code, 2);
  EXPECT_NE(message.find("a named pipe (FIFO)"), std::string::npos) << message;
  EXPECT_TRUE(fs::is_fifo(fs::path(fifo)));
}

TEST_F(SafeWriteTest, TheOwnersModeAndSetIdBitsAreKept) {
  const std::string file = temp / "a.joboptions";
  WriteWholeFile(file, "old");
  // The mode is 02640. A newly made file would not get it by itself, so finding it after the write
  // shows that it was carried over from the old file.
  fs::permissions(fs::path(file),
                  fs::perms::owner_read | fs::perms::owner_write |
                      fs::perms::group_read | fs::perms::set_gid,
                  fs::perm_options::replace);
  SafeWrite write(file, Mode::kReplace);
  write.Lock();
  write.Read([] { return 0; });
  write.WriteOrRefuse([&](const std::string& path) { WriteText(path, "new"); });
  EXPECT_EQ(ReadWholeFile(file), "new");
  EXPECT_EQ(fs::status(fs::path(file)).permissions(),
            fs::perms::owner_read | fs::perms::owner_write |
                fs::perms::group_read | fs::perms::set_gid);
}
#endif

}  // namespace
