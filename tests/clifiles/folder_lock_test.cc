/*
 * Takes a folder's lock from several objects in one process and looks at the file the lock leaves
 * behind. FolderLock locks one folder on behalf of a named file, with an optional time to wait,
 * while FolderLocks takes the folders of several files together. A lock lasts as long as its
 * object, so the tests end a scope or reset a pointer to let go.
 */
#include "files/folder_lock.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <string>

#if defined(_WIN32)
#include <windows.h>
#endif

#include "clifiles/clifiles_test.h"

namespace {

using namespace std::chrono_literals;
using pdfcli::FolderLock;
using pdfcli::FolderLocks;

using FolderLockTest = CliFilesTest;

TEST_F(FolderLockTest, TheLockFileIsMadeOnceHiddenAndNamedLikeNoSettings) {
  {
    FolderLock lock(temp.Path(), temp / "a.joboptions");
    EXPECT_TRUE(lock.held());
  }
  EXPECT_EQ(NamesIn(temp.Path()), std::set<std::string>{".pdfsettings.lock"});
  // Lowered before the comparison, so that the settings ending in capitals would be caught too.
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
  { FolderLock again(temp.Path(), temp / "a.joboptions", 0ms); }
  EXPECT_EQ(ReadWholeFile(temp / ".pdfsettings.lock"), "kept");
}

TEST_F(FolderLockTest, ASecondWriterWaitsThenIsToldToTryAgain) {
  const std::string file = temp / "my.joboptions";
  // Held by pointer so that the lock can be let go in the middle of the test, while file and the
  // captured results live on.
  auto first = std::make_unique<FolderLock>(temp.Path(), file);
  const auto [code, message] =
      Refusal([&] { FolderLock second(temp.Path(), file, 50ms); });
  EXPECT_EQ(code, 2);
  EXPECT_EQ(message, "'" + file +
                         "' is being changed by another pdfsettings; try "
                         "again");
  first.reset();
  // With no time to wait, code 0 shows that the lock was free at once.
  EXPECT_EQ(Refusal([&] { FolderLock second(temp.Path(), file, 0ms); }).first,
            0);
}

TEST_F(FolderLockTest, TwoFilesOfOneFolderTakeItsLockOnce) {
  // Taken twice, the second would wait on the first for kLockWait and fail.
  EXPECT_EQ(Refusal([&] {
              FolderLocks both({temp / "a.joboptions", temp / "b.joboptions"});
            }).first,
            0);
  // Two folders: both are locked while the object lives.
  TempFolder other;
  FolderLocks both({temp / "a.joboptions", other / "b.joboptions"});
  for (const std::string& folder : {temp.Path(), other.Path()}) {
    // The name "x" was not among the locked files, yet it is refused: the lock covers the folder,
    // not a single file.
    EXPECT_EQ(Refusal([&] { FolderLock again(folder, "x", 0ms); }).first, 2)
        << folder;
  }
}

}  // namespace
