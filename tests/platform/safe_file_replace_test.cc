// Replacing a file safely: the target holds its old or its whole new
// content at every moment, a failure anywhere leaves it byte for byte as it
// was with no temporary file beside it, and what is not a writable regular
// file is refused.
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/file_search.h"
#include "platform/io_faults.h"
#include "platform/safe_file_replace.h"
#include "platform_test.h"

namespace {

using platform::IoCall;
using platform::ReplaceFileSafely;
using Names = std::vector<std::string>;

// Every case calls ReplaceFileSafely and then looks at the folder directly: the target's bytes,
// often its mode, and the list of names, which would show a leftover temporary file. Cases that
// depend on permissions or on a process-wide limit run the replace in a child and check the result
// from the parent. SweepFaults learns from one successful run which calls are made, then repeats
// the replace with each of them failing. The last test forces a leftover and checks that a search
// for settings files does not find it.
const std::string kOld = "<< /Old true >> setkalderparams\r\n";
// Longer than kOld, so a cut or mixed result equals neither text.
const std::string kNew = "<< /New true /Longer (text) >> setkalderparams\r\n";

bool Replace(const std::string& path, const std::string& bytes) {
  return ReplaceFileSafely(Wide(path).c_str(), bytes.data(), bytes.size());
}

// Folder is made public because SweepFaults is a free function that gets the fixture by reference.
// Target stays protected, so the tests pass its value along.
class SafeReplaceTest : public PlatformTest {
 public:
  using PlatformTest::Folder;

 protected:
  std::string Target() const { return PathOf("Standard.joboptions"); }
};

TEST_F(SafeReplaceTest, ReplacesAndKeepsThePermissionBits) {
  WriteBytes(Target(), kOld);
  // 0604 is not what a new file gets under a common umask (022 gives 0644), so finding it
  // afterwards shows that the bits were carried over.
  ASSERT_EQ(chmod(Target().c_str(), 0604), 0);
  ASSERT_TRUE(Replace(Target(), kNew));
  EXPECT_EQ(ReadBytes(Target()), kNew);
  EXPECT_EQ(ModeOf(Target()), 0604u);
  EXPECT_EQ(NamesIn(Folder()), Names{"Standard.joboptions"});
}

TEST_F(SafeReplaceTest, NewFileGetsTheUsualModeAndAnyContent) {
  // Set for the process and put back before any ASSERT can leave the test. 0666 less 027 is 0640.
  const mode_t mask = umask(027);
  const std::string big(3 << 20, '\x5A');
  const bool made = Replace(Target(), big);
  umask(mask);
  ASSERT_TRUE(made);
  EXPECT_EQ(ReadBytes(Target()), big);
  EXPECT_EQ(ModeOf(Target()), 0640u) << "0666 less the umask";
  // A null pointer is allowed with size 0 and leaves an empty file.
  ASSERT_TRUE(ReplaceFileSafely(Wide(Target()).c_str(), nullptr, 0));
  EXPECT_EQ(ReadBytes(Target()), "");
  EXPECT_EQ(NamesIn(Folder()), Names{"Standard.joboptions"});
}

TEST_F(SafeReplaceTest, KeepsOwnerAndGroupWhereThatIsAllowed) {
  if (geteuid() != 0) GTEST_SKIP() << "only root may give a file away";
  WriteBytes(Target(), kOld);
  ASSERT_EQ(chown(Target().c_str(), 65534, 65534), 0);
  ASSERT_EQ(chmod(Target().c_str(), 0664), 0);
  ASSERT_TRUE(Replace(Target(), kNew));
  struct stat info;
  ASSERT_EQ(stat(Target().c_str(), &info), 0);
  EXPECT_EQ(info.st_uid, 65534u);
  EXPECT_EQ(info.st_gid, 65534u);
  EXPECT_EQ(info.st_mode & 07777, 0664u);
}

TEST_F(SafeReplaceTest, SymbolicLinkStaysAndItsFileIsReplaced) {
  ASSERT_EQ(mkdir(PathOf("real").c_str(), 0700), 0);
  WriteBytes(PathOf("real/Target.joboptions"), kOld);
  ASSERT_EQ(symlink("real/Target.joboptions", Target().c_str()), 0);
  ASSERT_TRUE(Replace(Target(), kNew));
  struct stat link;
  // lstat looks at the link itself; stat would follow it and could not tell whether the link had
  // been replaced by a file.
  ASSERT_EQ(lstat(Target().c_str(), &link), 0);
  EXPECT_TRUE(S_ISLNK(link.st_mode));
  EXPECT_EQ(ReadBytes(PathOf("real/Target.joboptions")), kNew);
  EXPECT_EQ(NamesIn(PathOf("real")), Names{"Target.joboptions"});
  EXPECT_EQ(NamesIn(Folder()), (Names{"Standard.joboptions", "real"}));
}

TEST_F(SafeReplaceTest, RefusesWhatIsNoFileToReplace) {
  ASSERT_EQ(mkdir(PathOf("Folder.joboptions").c_str(), 0700), 0);
  ASSERT_EQ(mkfifo(PathOf("Fifo.joboptions").c_str(), 0600), 0);
  ASSERT_EQ(
      symlink("Nowhere.joboptions", PathOf("Dangling.joboptions").c_str()), 0);
  const Names before = NamesIn(Folder());
  // A trailing "/" or a final ".." names a folder, whether or not it exists, and so cannot be a
  // file to replace. The dangling link must not bring "Nowhere.joboptions" into being, and a
  // missing parent folder must not be created; the list of names taken before shows both.
  const std::string refused[] = {
      "",
      PathOf("Folder.joboptions"),
      PathOf("Folder.joboptions") + "/",
      PathOf("New.joboptions") + "/",
      Folder() + "/",
      PathOf("Fifo.joboptions"),
      PathOf("Dangling.joboptions"),
      PathOf("missing/Standard.joboptions"),
      PathOf("Folder.joboptions/.."),
  };
  for (const std::string& path : refused) {
    EXPECT_FALSE(Replace(path, kNew)) << "'" << path << "'";
  }
  const std::u16string lone = Wide(Folder()) + u"/\xDC00.joboptions";
  EXPECT_FALSE(ReplaceFileSafely(lone.c_str(), kNew.data(), kNew.size()));
  EXPECT_FALSE(ReplaceFileSafely(nullptr, kNew.data(), kNew.size()));
  EXPECT_EQ(NamesIn(Folder()), before);
  EXPECT_EQ(NamesIn(PathOf("Folder.joboptions")), Names{});
}

TEST_F(SafeReplaceTest, RefusesATargetTheProcessMayNotWrite) {
  // The folder is open to everyone, so the child could create and rename files in it. Renaming
  // over a file does not need write permission on the file, so the refusal has to come from a
  // separate check of the target.
  ASSERT_EQ(chmod(Folder().c_str(), 0777), 0);
  WriteBytes(Target(), kOld);
  ASSERT_EQ(chmod(Target().c_str(), 0444), 0);
  const std::string target = Target();
  EXPECT_EQ(RunUnprivileged([&] { return !Replace(target, kNew); }), 0);
  EXPECT_EQ(ReadBytes(Target()), kOld);
  EXPECT_EQ(NamesIn(Folder()), Names{"Standard.joboptions"});
}

TEST_F(SafeReplaceTest, RefusesAFolderTheProcessMayNotWrite) {
  // Writing in place would work here; replacing needs a new file beside it.
  ASSERT_EQ(chmod(Folder().c_str(), 0755), 0);
  ASSERT_EQ(mkdir(PathOf("locked").c_str(), 0755), 0);
  const std::string target = PathOf("locked/Standard.joboptions");
  // The file is written while the folder is still 0755, and the folder is closed only after that.
  // The file itself gets 0666, so the folder's mode is the only obstacle left to the child.
  WriteBytes(target, kOld);
  ASSERT_EQ(chmod(target.c_str(), 0666), 0);
  ASSERT_EQ(chmod(PathOf("locked").c_str(), 0555), 0);
  EXPECT_EQ(RunUnprivileged([&] { return !Replace(target, kNew); }), 0);
  EXPECT_EQ(ReadBytes(target), kOld);
  EXPECT_EQ(NamesIn(PathOf("locked")), Names{"Standard.joboptions"});
}

TEST_F(SafeReplaceTest, FileSizeLimitReachedPartWay) {
  WriteBytes(Target(), kOld);
  const std::string target = Target();
  // Both the ignored signal and the limit hold for the whole process, and an ordinary user cannot
  // raise a lowered hard limit again. In a child they end with it.
  const int status = RunInChild([&] {
    // By default SIGXFSZ ends the process at the limit. When it is ignored, the write fails with
    // an error the code can handle.
    signal(SIGXFSZ, SIG_IGN);
    const rlimit limit = {4096, 4096};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return false;
    // 64 << 10 is 65536 bytes against a limit of 4096, so the data cannot be written in full.
    return !Replace(target, std::string(64 << 10, 'x'));
  });
  EXPECT_EQ(status, 0) << "the replace must fail in the child";
  EXPECT_EQ(ReadBytes(Target()), kOld);
  EXPECT_EQ(NamesIn(Folder()), Names{"Standard.joboptions"});
}

// Runs a successful replace once to count its calls by name, then again
// with each of those calls failing in turn. Before the rename, a failure
// leaves the target as it was (old bytes and mode, or no file at all) and
// no temporary file; after it, the new text is in place.
void SweepFaults(SafeReplaceTest& test, const std::string& target,
                 bool existing) {
  // Brings back the same starting state before each run, since an earlier run may have put the new
  // text in place. The result of unlink is ignored because the file may already be absent.
  const auto prepare = [&] {
    if (existing) {
      WriteBytes(target, kOld);
      ASSERT_EQ(chmod(target.c_str(), 0640), 0);
    } else {
      unlink(target.c_str());
    }
  };
  const Names old_names = existing ? Names{"Standard.joboptions"} : Names{};
  prepare();
  platform::io_faults::StartCounting();
  ASSERT_TRUE(Replace(target, kNew));
  // The counts are copied before Stop, which sets them back to zero.
  unsigned calls[platform::kIoCallCount];
  for (int i = 0; i < platform::kIoCallCount; ++i) {
    calls[i] = platform::io_faults::Calls(static_cast<IoCall>(i));
  }
  platform::io_faults::Stop();
  // Guards the sweep itself: with no counted calls the loops below would check nothing. The single
  // rename is what lets a count of 1 mean that the rename was reached.
  ASSERT_GT(calls[static_cast<int>(IoCall::kFsync)], 0u);
  ASSERT_EQ(calls[static_cast<int>(IoCall::kRename)], 1u);

  for (int i = 0; i < platform::kIoCallCount; ++i) {
    const auto call = static_cast<IoCall>(i);
    // skip is the number of calls to let pass, so a name counted twice gets two runs: 0 fails its
    // first call and 1 its second.
    for (unsigned skip = 0; skip < calls[i]; ++skip) {
      SCOPED_TRACE(std::string(platform::IoCallName(call)) + " #" +
                   std::to_string(skip + 1));
      prepare();
      platform::io_faults::FailNext(call, EIO, skip);
      const bool replaced = Replace(target, kNew);
      // Up to the fault the run repeats the counted one, so the chosen call must be reached. If it
      // is not, the outcome says nothing about that failure.
      ASSERT_TRUE(platform::io_faults::Fired());
      // A failing rename is counted as well, so it must be ruled out by name. For other calls a
      // count of 1 means the fault came after the rename or was tolerated before it. This has to
      // be read before Stop clears the count.
      const bool renamed = call != IoCall::kRename &&
                           platform::io_faults::Calls(IoCall::kRename) == 1;
      platform::io_faults::Stop();
      // A failure after the rename may still be reported as false, although the new text is
      // already in place. That is why the result alone does not decide which content to expect.
      if (replaced || renamed) {
        EXPECT_EQ(ReadBytes(target), kNew);
        EXPECT_EQ(NamesIn(test.Folder()), Names{"Standard.joboptions"});
      } else {
        EXPECT_EQ(ReadBytes(target), existing ? kOld : "<missing>");
        EXPECT_EQ(NamesIn(test.Folder()), old_names);
      }
      if (existing) {
        EXPECT_EQ(ModeOf(target), 0640u);
      }
    }
  }
}

TEST_F(SafeReplaceTest, EveryFailingCallLeavesAnExistingTargetWhole) {
  SweepFaults(*this, Target(), true);
  // Which failures are tolerated: closing the descriptor that only tested
  // the permission; every other call before the rename is checked.
  for (IoCall call :
       {IoCall::kStat, IoCall::kOpen, IoCall::kFstat, IoCall::kMakeTemporary,
        IoCall::kChangeMode, IoCall::kWrite, IoCall::kFsync, IoCall::kRename}) {
    SCOPED_TRACE(platform::IoCallName(call));
    WriteBytes(Target(), kOld);
    // With no number of calls to skip, the fault hits the first call of that name.
    platform::io_faults::FailNext(call, EIO);
    EXPECT_FALSE(Replace(Target(), kNew));
    platform::io_faults::Stop();
    EXPECT_EQ(ReadBytes(Target()), kOld);
  }
  // The temporary file's close is the second close.
  platform::io_faults::FailNext(IoCall::kClose, EIO, 1);
  // The target still holds kOld from the last round of the loop, so it is not written again here.
  EXPECT_FALSE(Replace(Target(), kNew));
  EXPECT_EQ(ReadBytes(Target()), kOld);
}

TEST_F(SafeReplaceTest, EveryFailingCallLeavesNoFileWhereThereWasNone) {
  SweepFaults(*this, Target(), false);
}

TEST_F(SafeReplaceTest, TemporaryLeftByACrashIsNeverASettingsFile) {
  WriteBytes(Target(), kOld);
  const std::string target = Target();
  // A failed write whose clean-up also fails leaves the temporary file, as
  // a crash would.
  const int status = RunInChild([&] {
    signal(SIGXFSZ, SIG_IGN);
    const rlimit limit = {4096, 4096};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return false;
    // The size limit makes the write fail and this fault then makes the removal of the temporary
    // file fail. Both are set in the child, so the parent's hook stays off.
    platform::io_faults::FailNext(IoCall::kUnlink, EIO);
    return !Replace(target, std::string(64 << 10, 'x'));
  });
  ASSERT_EQ(status, 0);
  const Names names = NamesIn(Folder());
  ASSERT_EQ(names.size(), 2u);
  // The names are sorted and "." comes before "S", but the choice is made by name and does not
  // rely on that.
  const std::string& left =
      names[0] == "Standard.joboptions" ? names[1] : names[0];
  EXPECT_EQ(left.substr(left.size() - 4), ".tmp") << left;
  EXPECT_EQ(left[0], '.') << left;
  WIN32_FIND_DATAW found;
  // The pattern's capitals differ from the file's name, so the match must ignore case. The target
  // must be the only hit; the leftover, ending in ".tmp", must not appear.
  HANDLE search =
      FindFirstFileW((Wide(Folder()) + u"/*.JobOptions").c_str(), &found);
  ASSERT_NE(search, INVALID_HANDLE_VALUE);
  EXPECT_EQ(std::u16string(found.cFileName), u"Standard.joboptions");
  EXPECT_FALSE(FindNextFileW(search, &found));
  FindClose(search);
  EXPECT_EQ(ReadBytes(Target()), kOld);
}

}  // namespace
