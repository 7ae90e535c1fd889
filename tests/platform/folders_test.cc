// The existence test and folder creation (_waccess, CreateDirectoryW) with
// the Windows error codes in the thread's last error.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "platform/access_check.h"
#include "platform/create_directory.h"
#include "platform/last_error.h"
#include "platform_test.h"

namespace {

// Each call is judged by its result and by the error it leaves: errno for _waccess, GetLastError
// for CreateDirectoryW. The folders and files a case starts from are made with mkdir, chmod and
// WriteBytes, so the functions under test do not prepare their own input. Where exact codes are
// compared, the old value is reset first, so a stale code cannot pass.
class FoldersTest : public PlatformTest {};

TEST_F(FoldersTest, AccessTellsWhetherAPathExists) {
  WriteBytes(PathOf("file"), "x");
  EXPECT_EQ(_waccess(Wide(PathOf("file")).c_str(), 0), 0);
  EXPECT_EQ(_waccess(Wide(Folder()).c_str(), 0), 0);
  errno = 0;
  EXPECT_EQ(_waccess(Wide(PathOf("missing")).c_str(), 0), -1);
  EXPECT_EQ(errno, ENOENT);
  const std::u16string lone = Wide(Folder()) + u"/\xD800";
  errno = 0;
  EXPECT_EQ(_waccess(lone.c_str(), 0), -1);
  EXPECT_EQ(errno, ENOENT) << "a name that is not UTF-16 cannot exist";
  errno = 0;
  // Windows knows the modes 0, 2, 4 and 6 here, so 1 is an invalid argument even though the file
  // exists. Mode 6 below is 2 (write) plus 4 (read).
  EXPECT_EQ(_waccess(Wide(PathOf("file")).c_str(), 1), -1);
  EXPECT_EQ(errno, EINVAL);
  EXPECT_EQ(_waccess(Wide(PathOf("file")).c_str(), 6), 0);
}

TEST_F(FoldersTest, CreatesOneLevelWithTheUsualMode) {
  // The umask belongs to the whole process. It is put back before the first ASSERT, which could
  // leave the test early. With 022 the expected mode is 0777 less 022, which is 0755.
  const mode_t mask = umask(022);
  const BOOL made = CreateDirectoryW(Wide(PathOf("Norvane")).c_str(), nullptr);
  umask(mask);
  ASSERT_TRUE(made);
  EXPECT_EQ(ModeOf(PathOf("Norvane")), 0755u);
  const std::u16string name = Wide(PathOf("Norvane")) + u"/\u00C9t\u00E9";
  ASSERT_TRUE(CreateDirectoryW(name.c_str(), nullptr));
  struct stat info;
  ASSERT_EQ(stat(PathOf("Norvane/\xC3\x89t\xC3\xA9").c_str(), &info), 0);
  EXPECT_TRUE(S_ISDIR(info.st_mode));
}

TEST_F(FoldersTest, FailuresGiveWindowsErrorCodes) {
  ASSERT_EQ(mkdir(PathOf("exists").c_str(), 0700), 0);
  WriteBytes(PathOf("file"), "x");
  struct Failure {
    std::u16string path;
    DWORD error;
  };
  const Failure failures[] = {
      {Wide(PathOf("exists")), ERROR_ALREADY_EXISTS},
      {Wide(PathOf("file")), ERROR_ALREADY_EXISTS},
      {Wide(PathOf("missing/level")), ERROR_PATH_NOT_FOUND},
      {Wide(PathOf("file/level")), ERROR_PATH_NOT_FOUND},
      {u"", ERROR_INVALID_NAME},
      {Wide(Folder()) + u"/\xDFFF", ERROR_INVALID_NAME},
      {std::u16string(5000, u'a'), ERROR_FILENAME_EXCED_RANGE},
  };
  for (const Failure& f : failures) {
    SetLastError(ERROR_SUCCESS);
    EXPECT_FALSE(CreateDirectoryW(f.path.c_str(), nullptr));
    EXPECT_EQ(GetLastError(), f.error);
  }
  EXPECT_EQ(NamesIn(Folder()), (std::vector<std::string>{"exists", "file"}));
}

TEST_F(FoldersTest, UnwritableParentIsAccessDenied) {
  // mkdtemp makes the folder 0700. Without this the unprivileged child could not even pass through
  // it, and the denial would not come from "locked".
  ASSERT_EQ(chmod(Folder().c_str(), 0755), 0);
  ASSERT_EQ(mkdir(PathOf("locked").c_str(), 0555), 0);
  const std::u16string path = Wide(PathOf("locked/new"));
  EXPECT_EQ(RunUnprivileged([&] {
              return !CreateDirectoryW(path.c_str(), nullptr) &&
                     GetLastError() == ERROR_ACCESS_DENIED;
            }),
            0);
}

TEST_F(FoldersTest, LastErrorIsEachThreadsOwn) {
  SetLastError(ERROR_ALREADY_EXISTS);
  // Starts at 1, so the check for ERROR_SUCCESS (0) passes only if the thread stored its own
  // value.
  DWORD seen_there = 1;
  std::thread other([&] {
    seen_there = GetLastError();
    SetLastError(ERROR_PATH_NOT_FOUND);
  });
  other.join();
  EXPECT_EQ(seen_there, static_cast<DWORD>(ERROR_SUCCESS));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
}

}  // namespace
