/*
 * Checks the lock that keeps two writers out of one folder. A HeldFolder stands for the folder of
 * a given file, and a FolderLock locks .pdfsettings.lock in it until the object is destroyed;
 * FolderLocks does this for several files at once. When the lock cannot be had, a writer gets a
 * CommandError, which Refusal turns into a code and a message, with code 0 meaning that the lock
 * was taken. A wait of 0ms makes such a trial answer without delay.
 */
#include "files/folder_lock.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <functional>
#include <string>

#if defined(_WIN32)
#include <windows.h>
#endif

#if !defined(_WIN32)
#include <sys/stat.h>
#endif

#include "clifiles/clifiles_test.h"
#include "files/held_folder.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using pdfcli::FolderLock;
using pdfcli::FolderLocks;

using pdfcli::HeldFolder;
using Need = pdfcli::FolderLock::Need;

using FolderLockTest = CliFilesTest;

TEST_F(FolderLockTest, TheLockFileIsMadeOnceHiddenAndNamedLikeNoSettings) {
  const HeldFolder held(temp / "a.joboptions");
  {
    FolderLock lock(held, Need::kWrite);
    EXPECT_TRUE(lock.held());
  }
  EXPECT_EQ(NamesIn(temp.Path()), std::set<std::string>{".pdfsettings.lock"});
  // Compared in lower case, so that an ending such as ".JobOptions" would be caught too.
  std::string lower = pdfcli::kLockFileName;
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return std::tolower(c); });
  EXPECT_FALSE(lower.ends_with(".joboptions"));
#if defined(_WIN32)
  const DWORD attributes =
      GetFileAttributesA((temp / ".pdfsettings.lock").c_str());
  ASSERT_NE(attributes, INVALID_FILE_ATTRIBUTES);
  EXPECT_NE(attributes & FILE_ATTRIBUTE_HIDDEN, 0u);
#endif
  // Locked again after it was let go, and never replaced or removed.
  WriteWholeFile(temp / ".pdfsettings.lock", "kept");
  { FolderLock again(held, Need::kWrite, 0ms); }
  // The text survives only if taking the lock neither empties the file nor puts a new one in its
  // place.
  EXPECT_EQ(ReadWholeFile(temp / ".pdfsettings.lock"), "kept");
}

TEST_F(FolderLockTest, ASecondWriterWaitsThenIsToldToTryAgain) {
  const std::string file = temp / "my.joboptions";
  const HeldFolder held(file);
  auto first = std::make_unique<FolderLock>(held, Need::kWrite);
  // Two locks in the same process shut each other out, so the test can play both writers. The
  // second gives up after 50ms.
  const auto [code, message] =
      Refusal([&] { FolderLock second(held, Need::kWrite, 50ms); });
  EXPECT_EQ(code, 2);
  EXPECT_TRUE(message.starts_with("'" + file +
                                  "' is being changed by another "
                                  "pdfsettings; try again"))
      << message;
#if !defined(_WIN32)
  // The holder, as /proc/locks tells it: this process.
  EXPECT_NE(message.find("is held by process " + std::to_string(getpid())),
            std::string::npos)
      << message;
#endif
  // Destroying the first lock is what lets go of it; the next attempt then succeeds with no
  // waiting at all.
  first.reset();
  EXPECT_EQ(Refusal([&] { FolderLock second(held, Need::kWrite, 0ms); }).first,
            0);
}

TEST_F(FolderLockTest, TwoFilesOfOneFolderTakeItsLockOnce) {
  // Taken twice, the second would wait on the first for kLockWait and fail.
  const HeldFolder a(temp / "a.joboptions");
  const HeldFolder b(temp / "b.joboptions");
  // The locks live only inside the action, so the folder is free again when its lock is taken
  // together with the other folder's below.
  EXPECT_EQ(Refusal([&] {
              FolderLocks both({{&a, Need::kRead}, {&b, Need::kWrite}});
            }).first,
            0);
  // Two folders: both are locked while the object lives.
  TempFolder other;
  const HeldFolder c(other / "c.joboptions");
  FolderLocks both({{&a, Need::kWrite}, {&c, Need::kRead}});
  // Code 2 for both folders shows that neither was skipped, and that a lock taken for reading, as
  // on c, also keeps a writer out.
  for (const HeldFolder* folder : {&a, &c}) {
    EXPECT_EQ(
        Refusal([&] { FolderLock again(*folder, Need::kWrite, 0ms); }).first, 2)
        << folder->folder();
  }
}

#if !defined(_WIN32)
TEST_F(FolderLockTest, TheLockFileIsMadeReadableToAllWhateverTheUmask) {
  // With this umask a file made with mode 0644 would come out as 0600. The old umask is put back
  // before any check, so that a failing one cannot leave it set.
  const mode_t old = umask(077);
  { FolderLock lock(HeldFolder(temp / "a.joboptions"), Need::kWrite); }
  umask(old);
  struct stat status {};
  ASSERT_EQ(stat((temp / ".pdfsettings.lock").c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 07777, 0644u);
}

TEST_F(FolderLockTest, ALockFileThatIsNoFileRefusesTheWriteButNotTheRead) {
  const std::string lock = temp / ".pdfsettings.lock";
  // A pipe, a folder and a link whose target does not exist: in each case the name is taken by
  // something that cannot serve as the lock file.
  const std::function<void()> makers[] = {
      [&] { ASSERT_EQ(mkfifo(lock.c_str(), 0600), 0); },
      [&] { fs::create_directory(fs::path(lock)); },
      [&] { fs::create_symlink(fs::path(temp / "elsewhere"), fs::path(lock)); },
  };
  for (const auto& make : makers) {
    make();
    const HeldFolder held(temp / "a.joboptions");
    const auto [code, message] =
        Refusal([&] { FolderLock write(held, Need::kWrite, 0ms); });
    EXPECT_EQ(code, 2);
    EXPECT_NE(message.find("'" + lock + "'"), std::string::npos) << message;
    EXPECT_NE(message.find("mode "), std::string::npos) << message;
    EXPECT_NE(message.find("nothing was written"), std::string::npos)
        << message;
    // The same obstacle does not throw for a reader, who goes on without the lock; held() is how
    // the caller can tell.
    FolderLock read(held, Need::kRead, 0ms);
    EXPECT_FALSE(read.held());
    // Frees the name for the next maker; for the link, this removes the link itself.
    fs::remove(fs::path(lock));
  }
}
#endif

}  // namespace
