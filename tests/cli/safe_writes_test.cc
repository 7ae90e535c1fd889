// How the program's writes hold when several writers, other users, crashes
// and limits meet them: the folder lock of set, the identity check against
// programs that take no lock, the link rule in shared sticky folders, new's
// private folder and no-replace move, the clean-up of killed writers'
// leftovers, set-id bits, the size limits.
//
// The races are made certain with the test build's pause point
// (PDFSETTINGS_TEST_HOLD_BEFORE_WRITE, cli/files/test_hold.h); the kills
// with strace, which kills the program at its first fsync; other users are
// numeric uids through setpriv (the tests that need them are skipped
// unless run as root).
#include <fcntl.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "cli/settings_command_test.h"

namespace pdfcli_test {
namespace {

using namespace std::chrono_literals;

constexpr uid_t kVictim = 4242;
constexpr uid_t kAttacker = 4343;
const std::string kStrace = "/usr/bin/strace";
const std::string kSetpriv = "/usr/bin/setpriv";

bool Executable(const std::string& path) {
  return access(path.c_str(), X_OK) == 0;
}

std::vector<std::string> Leftovers(const fs::path& folder) {
  std::vector<std::string> found;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with(".pdfsettings-")) found.push_back(name);
  }
  return found;
}

void AgeTwoHours(const fs::path& path) {
  fs::last_write_time(path, fs::file_time_type::clock::now() - 2h);
}

class SafeWritesTest : public SettingsCommandTest {
 protected:
  void SetUp() override {
    SettingsCommandTest::SetUp();
    file = Copy("standard.joboptions");
    hold = (folder / "held").string();
  }

  std::string Get(const std::string& path, const std::string& key) const {
    return Run({"get", path, key}).out;
  }

  // A set that stops just before its last look at the file, until the
  // test releases it; Held() waits for it to get there.
  std::future<ProgramResult> StartHeldSet(std::vector<std::string> args) {
    ProgramSetting setting = Setting();
    setting.environment["PDFSETTINGS_TEST_HOLD_BEFORE_WRITE"] = hold;
    args.insert(args.begin(), "set");
    return std::async(std::launch::async,
                      [args, setting] { return Pdfsettings(args, setting); });
  }
  bool Held() const {
    for (int i = 0; i < 4000 && !fs::exists(hold); ++i)
      std::this_thread::sleep_for(5ms);
    return fs::exists(hold);
  }
  void Release() const { fs::remove(hold); }

  // The program run as uid (and the same gid), without other groups.
  ProgramResult RunAs(uid_t uid, const std::vector<std::string>& args) const {
    return RunAsIn(uid, args, Setting());
  }
  ProgramResult RunAsIn(uid_t uid, const std::vector<std::string>& args,
                        const ProgramSetting& setting,
                        const std::string& program = kProgram) const {
    std::vector<std::string> full = {"--reuid=" + std::to_string(uid),
                                     "--regid=" + std::to_string(uid),
                                     "--clear-groups", program};
    full.insert(full.end(), args.begin(), args.end());
    return RunProgram(kSetpriv, full, setting);
  }
  // A run of the program (as uid, with setpriv) held at the pause point.
  std::future<ProgramResult> StartHeldAs(uid_t uid,
                                         std::vector<std::string> args) {
    ProgramSetting setting = Setting();
    setting.environment["PDFSETTINGS_TEST_HOLD_BEFORE_WRITE"] = hold;
    return std::async(std::launch::async, [this, uid, args, setting] {
      return RunAsIn(uid, args, setting);
    });
  }
  // Skips unless root with setpriv: the scratch folder is then opened to
  // the other uids.
  bool CanSwitchUsers() const {
    if (geteuid() != 0 || !Executable(kSetpriv)) return false;
    fs::permissions(folder, fs::perms::all & ~fs::perms::group_write &
                                ~fs::perms::others_write);
    return true;
  }
  // A folder in the scratch folder owned by uid with the given mode.
  fs::path FolderOf(const std::string& name, uid_t uid, mode_t mode) const {
    const fs::path made = folder / name;
    fs::create_directory(made);
    EXPECT_EQ(chown(made.c_str(), uid, uid), 0);
    EXPECT_EQ(chmod(made.c_str(), mode), 0);
    return made;
  }

  ProgramResult RunKilledAtFsync(const std::vector<std::string>& args) const {
    std::vector<std::string> full = {
        "-f",    "-qq", "-o", "/dev/null", "-e", "inject=fsync:signal=KILL",
        kProgram};
    full.insert(full.end(), args.begin(), args.end());
    return RunProgram(kStrace, full, Setting());
  }

  std::string file;
  std::string hold;
};

TEST_F(SafeWritesTest, ASecondSetWaitsForTheFirstAndNoChangeIsLost) {
  std::future<ProgramResult> first = StartHeldSet({file, "Binding=/Right"});
  ASSERT_TRUE(Held());
  std::future<ProgramResult> second = std::async(std::launch::async, [&] {
    return Run({"set", file, "ColorImageResolution=301"});
  });
  // Without the lock the second would be done long before the first goes
  // on, and the first would put its own text over the second's change.
  EXPECT_EQ(second.wait_for(500ms), std::future_status::timeout);
  Release();
  const ProgramResult one = first.get();
  const ProgramResult two = second.get();
  EXPECT_EQ(one.exitCode, 0) << one.err;
  EXPECT_EQ(two.exitCode, 0) << two.err;
  EXPECT_EQ(Get(file, "Binding"), "/Right\n");
  EXPECT_EQ(Get(file, "ColorImageResolution"), "301\n");
}

TEST_F(SafeWritesTest, AChangeByAProgramWithoutTheLockIsNeverOverwritten) {
  // Each keeps the file's size and modification time, as cp -p, rsync -t
  // and tar would; the last replaces the file by another one.
  const std::vector<std::function<void()>> changes = {
      [&] {
        std::string text = Contents(file);
        text[text.find("<<") + 1] = '<';
        const auto time = fs::last_write_time(file);
        WriteText(file, text);
        fs::last_write_time(file, time);
      },
      [&] {
        const fs::path copy = folder / "copy";
        fs::copy_file(file, copy);
        fs::last_write_time(copy, fs::last_write_time(file));
        fs::rename(copy, file);
      },
  };
  for (const auto& change : changes) {
    std::future<ProgramResult> set = StartHeldSet({file, "Binding=/Right"});
    ASSERT_TRUE(Held());
    change();
    const std::string theirs = Contents(file);
    Release();
    const ProgramResult result = set.get();
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_NE(result.err.find("changed on disk after it was read; nothing "
                              "was written"),
              std::string::npos)
        << result.err;
    EXPECT_EQ(Contents(file), theirs);
  }
}

TEST_F(SafeWritesTest, AFileReplacedAfterTheLastLookGetsItsNameBack) {
  // Held after its last look, just before the move: another program
  // replaces the file (as mv, sed -i and editors do). The exchange that
  // moves the new file in brings the other file out, sees that it is not
  // the one read, and gives it its name back.
  ProgramSetting setting = Setting();
  setting.environment["PDFSETTINGS_TEST_HOLD_BEFORE_MOVE"] = hold;
  std::future<ProgramResult> set = std::async(std::launch::async, [&] {
    return Pdfsettings({"set", file, "Binding=/Right"}, setting);
  });
  ASSERT_TRUE(Held());
  const fs::path copy = folder / "copy";
  std::string text = Contents(file);
  text.replace(text.find("/Binding /Left"), 14, "/Binding /Both");
  WriteText(copy, text);
  fs::rename(copy, file);
  Release();
  const ProgramResult result = set.get();
  EXPECT_EQ(result.exitCode, 2) << result.err;
  EXPECT_NE(result.err.find("changed on disk after it was read; nothing was "
                            "written"),
            std::string::npos)
      << result.err;
  EXPECT_EQ(Contents(file), text);
  EXPECT_EQ(Leftovers(folder), std::vector<std::string>{});
}

TEST_F(SafeWritesTest, WithOutputInAnotherFolderBothFoldersAreLocked) {
  const fs::path other = folder / "other";
  fs::create_directory(other);
  const std::string output = (other / "out.joboptions").string();
  std::future<ProgramResult> set =
      StartHeldSet({file, "Binding=/Right", "--output", output});
  ASSERT_TRUE(Held());
  for (const fs::path& locked : {folder, other}) {
    const int fd = open((locked / ".pdfsettings.lock").c_str(), O_RDONLY);
    ASSERT_GE(fd, 0) << locked;
    EXPECT_NE(flock(fd, LOCK_EX | LOCK_NB), 0) << locked;
    close(fd);
  }
  Release();
  EXPECT_EQ(set.get().exitCode, 0);
  EXPECT_EQ(Get(output, "Binding"), "/Right\n");
}

TEST_F(SafeWritesTest, ALinkOfAnotherUserInAStickySharedFolderIsNotFollowed) {
  if (!CanSwitchUsers()) GTEST_SKIP() << "needs root and setpriv";
  const fs::path own = FolderOf("victim", kVictim, 0700);
  const fs::path shared = FolderOf("shared", 0, 01777);
  const fs::path input = own / "input.joboptions";
  fs::copy_file(file, input);
  ASSERT_EQ(chown(input.c_str(), kVictim, kVictim), 0);
  struct Case {
    uid_t linkOwner;
    bool followed;
  };
  // The attacker's link is refused; the user's own and the folder owner's
  // are followed.
  for (const Case& c :
       {Case{kAttacker, false}, Case{kVictim, true}, Case{0, true}}) {
    const fs::path privateFile = own / "private.joboptions";
    fs::copy_file(file, privateFile, fs::copy_options::overwrite_existing);
    ASSERT_EQ(chown(privateFile.c_str(), kVictim, kVictim), 0);
    const std::string before = Contents(privateFile);
    const fs::path link = shared / "out.joboptions";
    fs::remove(link);
    fs::create_symlink(privateFile, link);
    ASSERT_EQ(lchown(link.c_str(), c.linkOwner, c.linkOwner), 0);
    // As --output, and as the FILE set changes.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"set", input.string(), "Binding=/Right",
                                   "--output", link.string()},
          std::vector<std::string>{"set", link.string(), "Binding=/Right"}}) {
      fs::copy_file(file, privateFile, fs::copy_options::overwrite_existing);
      const ProgramResult result = RunAs(kVictim, args);
      if (c.followed) {
        EXPECT_EQ(result.exitCode, 0) << result.err;
        EXPECT_EQ(Get(privateFile.string(), "Binding"), "/Right\n");
      } else {
        EXPECT_EQ(result.exitCode, 2) << args[1];
        EXPECT_NE(result.err.find("is a symbolic link of another user in a "
                                  "sticky folder that others may write"),
                  std::string::npos)
            << result.err;
        EXPECT_EQ(Contents(privateFile), before);
      }
      EXPECT_TRUE(fs::is_symlink(link));
    }
  }
}

TEST_F(SafeWritesTest, ALinkOrFolderSwapAfterTheLastCheckRedirectsNoWrite) {
  // Certain with the pause point: the swap is made while the write waits
  // between the component's write and the program's last look.
  const fs::path shared = folder / "shared";
  fs::create_directory(shared);
  fs::permissions(shared, fs::perms::all | fs::perms::sticky_bit);
  const fs::path mine = folder / "mine";
  fs::create_directory(mine);
  const fs::path victim = mine / "victim.joboptions";
  fs::copy_file(file, victim);
  const std::string before = Contents(victim);

  // A link planted at the name of a file still to be made.
  const fs::path out = shared / "out.joboptions";
  std::future<ProgramResult> set =
      StartHeldSet({file, "Binding=/Right", "--output", out.string()});
  ASSERT_TRUE(Held());
  fs::create_symlink(victim, out);
  Release();
  const ProgramResult linked = set.get();
  EXPECT_EQ(linked.exitCode, 2) << linked.err;
  EXPECT_NE(linked.err.find("a symbolic link now"), std::string::npos)
      << linked.err;
  EXPECT_TRUE(fs::is_symlink(out));
  EXPECT_EQ(Contents(victim), before);

  // The target's folder renamed and replaced by a link to the victim's:
  // the write lands in the folder resolved at the start.
  const fs::path sub = shared / "sub";
  fs::create_directory(sub);
  std::future<ProgramResult> swapped =
      StartHeldSet({file, "Binding=/Right", "--output",
                    (sub / "victim.joboptions").string()});
  ASSERT_TRUE(Held());
  fs::rename(sub, shared / "sub.moved");
  fs::create_directory_symlink(mine, sub);
  Release();
  const ProgramResult moved = swapped.get();
  EXPECT_EQ(moved.exitCode, 0) << moved.err;
  EXPECT_EQ(Contents(victim), before);
  EXPECT_EQ(
      Get((shared / "sub.moved" / "victim.joboptions").string(), "Binding"),
      "/Right\n");
  EXPECT_EQ(Leftovers(mine), std::vector<std::string>{});
}

TEST_F(SafeWritesTest, ALinkPlantedAtAMissingRegistryFileRedirectsNoConfigSet) {
  const fs::path shared = folder / "shared";
  fs::create_directory(shared);
  fs::permissions(shared, fs::perms::all | fs::perms::sticky_bit);
  const fs::path victim = folder / "victim.txt";
  WriteText(victim, "the victim's own text\n");
  const fs::path registry = shared / "user.reg";
  ProgramSetting setting = Setting();
  setting.environment["NORVANE_USER_REGISTRY"] = registry.string();
  setting.environment["PDFSETTINGS_TEST_HOLD_BEFORE_WRITE"] = hold;
  std::future<ProgramResult> set = std::async(std::launch::async, [&] {
    return Pdfsettings(
        {"config", "set", "user-folder", (folder / "chosen").string()},
        setting);
  });
  ASSERT_TRUE(Held());
  fs::create_symlink(victim, registry);
  Release();
  const ProgramResult result = set.get();
  EXPECT_EQ(result.exitCode, 2) << result.err;
  EXPECT_EQ(Contents(victim), "the victim's own text\n");
  EXPECT_TRUE(fs::is_symlink(registry));
}

TEST_F(SafeWritesTest, TheCleanUpRemovesNothingAnotherUserRenamedToItsNames) {
  if (!CanSwitchUsers()) GTEST_SKIP() << "needs root and setpriv";
  // A folder others may write, without the sticky bit: renaming there
  // needs only write access to the folder.
  const fs::path open = FolderOf("open", 0, 0777);
  const fs::path projects = open / "projects";
  fs::create_directory(projects);
  WriteText(projects / "report.txt", "the victim's report\n");
  WriteText(open / "notes.txt", "the victim's notes\n");
  const fs::path target = open / "shared.joboptions";
  fs::copy_file(file, target);
  for (const fs::path& path :
       {projects, projects / "report.txt", open / "notes.txt", target}) {
    ASSERT_EQ(chown(path.c_str(), kVictim, kVictim), 0);
  }
  // Even with the mode the program gives its own private folders.
  ASSERT_EQ(chmod(projects.c_str(), 0700), 0);
  const fs::path renamedFolder = open / ".pdfsettings-new-AAAAAA";
  const fs::path renamedFile = open / ".pdfsettings-BBBBBB.tmp";
  for (const auto& [from, to] : {std::pair{projects, renamedFolder},
                                 std::pair{open / "notes.txt", renamedFile}}) {
    const ProgramResult moved =
        RunAsIn(kAttacker, {from.string(), to.string()}, Setting(), "/bin/mv");
    ASSERT_EQ(moved.exitCode, 0) << moved.err;
  }
  AgeTwoHours(renamedFolder);
  AgeTwoHours(renamedFile);
  const ProgramResult set =
      RunAs(kVictim, {"set", target.string(), "Binding=/Right"});
  EXPECT_EQ(set.exitCode, 0) << set.err;
  EXPECT_EQ(Contents(renamedFolder / "report.txt"), "the victim's report\n");
  EXPECT_EQ(Contents(renamedFile), "the victim's notes\n");
}

TEST_F(SafeWritesTest, AnotherUsersLockFileNeverLetsAWriterRunUnlocked) {
  if (!CanSwitchUsers()) GTEST_SKIP() << "needs root and setpriv";
  const fs::path group = FolderOf("group", 0, 0777);
  hold = (group / "held").string();
  const fs::path lock = group / ".pdfsettings.lock";
  const fs::path target = group / "shared.joboptions";
  fs::copy_file(file, target);
  ASSERT_EQ(chown(target.c_str(), kVictim, kVictim), 0);
  WriteText(lock, "");
  ASSERT_EQ(chown(lock.c_str(), kAttacker, kAttacker), 0);
  // Mode 0600, as the first writer with umask 077 made it before the
  // program set 0644: it cannot be opened, and the write is refused.
  ASSERT_EQ(chmod(lock.c_str(), 0600), 0);
  const std::string before = Contents(target);
  const ProgramResult refused =
      RunAs(kVictim, {"set", target.string(), "Binding=/Right"});
  EXPECT_EQ(refused.exitCode, 2);
  for (const std::string& part :
       {"'" + lock.string() + "'", std::string("user 4343"),
        std::string("mode 0600"),
        std::string("Ask user 4343 or an "
                    "administrator to remove it")}) {
    EXPECT_NE(refused.err.find(part), std::string::npos) << refused.err;
  }
  EXPECT_EQ(Contents(target), before);
  // Mode 0644: opened for reading, it locks, and a second writer waits.
  ASSERT_EQ(chmod(lock.c_str(), 0644), 0);
  std::future<ProgramResult> first =
      StartHeldAs(kVictim, {"set", target.string(), "Binding=/Right"});
  ASSERT_TRUE(Held());
  std::future<ProgramResult> second = std::async(std::launch::async, [&] {
    return RunAs(kVictim, {"set", target.string(), "ColorImageResolution=301"});
  });
  EXPECT_EQ(second.wait_for(500ms), std::future_status::timeout);
  Release();
  EXPECT_EQ(first.get().exitCode, 0);
  EXPECT_EQ(second.get().exitCode, 0);
  EXPECT_EQ(Get(target.string(), "Binding"), "/Right\n");
  EXPECT_EQ(Get(target.string(), "ColorImageResolution"), "301\n");
}

TEST_F(SafeWritesTest, AStickyFolderRefusingTheRenameSaysWhy) {
  if (!CanSwitchUsers()) GTEST_SKIP() << "needs root and setpriv";
  // Another user's file of the name in a sticky folder: writable to the
  // victim, but only its owner may replace it.
  const fs::path shared = FolderOf("sticky", 0, 01777);
  const fs::path target = shared / "theirs.joboptions";
  fs::copy_file(file, target);
  ASSERT_EQ(chown(target.c_str(), kAttacker, kAttacker), 0);
  ASSERT_EQ(chmod(target.c_str(), 0666), 0);
  const std::string before = Contents(target);
  const ProgramResult result =
      RunAs(kVictim, {"set", target.string(), "Binding=/Right"});
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_NE(result.err.find("it belongs to another user, and its folder"),
            std::string::npos)
      << result.err;
  EXPECT_NE(result.err.find("sticky bit"), std::string::npos) << result.err;
  EXPECT_EQ(Contents(target), before);
  EXPECT_EQ(Leftovers(shared), std::vector<std::string>{});
}

TEST_F(SafeWritesTest, ANewRacingAnotherUsersLinkSwapWritesNoFileOfTheVictim) {
  if (!CanSwitchUsers()) GTEST_SKIP() << "needs root and setpriv";
  const fs::path own = FolderOf("victim", kVictim, 0700);
  const fs::path open = FolderOf("open", 0, 0777);
  const fs::path victimFile = own / "notes.txt";
  WriteText(victimFile, "the victim's own notes\n");
  ASSERT_EQ(chown(victimFile.c_str(), kVictim, kVictim), 0);
  // The attacker, watching the folder: whatever appears under the name is
  // swapped at once for a link to the victim's file.
  const pid_t attacker = fork();
  if (attacker == 0) {
    if (setgid(kAttacker) != 0 || setuid(kAttacker) != 0) _exit(1);
    const int watch = inotify_init();
    inotify_add_watch(watch, open.c_str(), IN_CREATE | IN_MOVED_TO);
    alignas(inotify_event) char events[4096];
    for (;;) {
      if (read(watch, events, sizeof events) <= 0) _exit(1);
      const fs::path name = open / "Swapped.joboptions";
      if (unlink(name.c_str()) == 0) symlink(victimFile.c_str(), name.c_str());
    }
  }
  ASSERT_GT(attacker, 0);
  for (int attempt = 0; attempt < 20; ++attempt) {
    RunAs(kVictim, {"new", "Swapped", "--folder", open.string()});
    fs::remove(open / "Swapped.joboptions");
  }
  kill(attacker, SIGKILL);
  waitpid(attacker, nullptr, 0);
  EXPECT_EQ(Contents(victimFile), "the victim's own notes\n");
}

TEST_F(SafeWritesTest, AKilledNewLeavesNoSettingsFileAndTheNextWriteCleansUp) {
  if (!Executable(kStrace)) GTEST_SKIP() << "needs strace";
  const std::string settingsFolder = Run({"folder"}).out;
  ASSERT_FALSE(settingsFolder.empty());
  const fs::path target(settingsFolder.substr(0, settingsFolder.size() - 1));
  fs::create_directories(target);
  RunKilledAtFsync({"new", "Killed", "--folder", target.string()});
  EXPECT_FALSE(fs::exists(target / "Killed.joboptions"));
  const ProgramResult list = Run({"list"});
  EXPECT_EQ(list.exitCode, 0) << list.err;
  EXPECT_EQ(list.out.find("Killed"), std::string::npos) << list.out;
  const std::vector<std::string> left = Leftovers(target);
  ASSERT_FALSE(left.empty());
  // A new of the same name is not blocked; what the killed one left goes
  // once it is old enough to be no writer's at work.
  for (const std::string& name : left) AgeTwoHours(target / name);
  EXPECT_EQ(Run({"new", "Killed", "--folder", target.string()}).exitCode, 0);
  EXPECT_EQ(Leftovers(target), std::vector<std::string>{});
  EXPECT_EQ(Run({"validate", (target / "Killed.joboptions").string()}).exitCode,
            0);
}

TEST_F(SafeWritesTest, AKilledSetLeavesTheOldTextAndTheNextSetCleansUp) {
  if (!Executable(kStrace)) GTEST_SKIP() << "needs strace";
  const std::string before = Contents(file);
  RunKilledAtFsync({"set", file, "Binding=/Right"});
  EXPECT_EQ(Contents(file), before);
  const std::vector<std::string> left = Leftovers(folder);
  ASSERT_EQ(left.size(), 1u);
  AgeTwoHours(folder / left.front());
  EXPECT_EQ(Run({"set", file, "Binding=/Right"}).exitCode, 0);
  EXPECT_EQ(Get(file, "Binding"), "/Right\n");
  EXPECT_EQ(Leftovers(folder), std::vector<std::string>{});
}

TEST_F(SafeWritesTest, WithoutANoReplaceRenameNewLinksTheFileToItsName) {
  if (!Executable(kStrace)) GTEST_SKIP() << "needs strace";
  // As on a file system without RENAME_NOREPLACE (NFS, for one).
  const fs::path target = folder / "made";
  fs::create_directory(target);
  const ProgramSetting setting = UnderPtrace(Setting());
  const ProgramResult result = RunProgram(
      kStrace,
      {"-f", "-qq", "-o", "/dev/null", "-e", "inject=renameat2:error=EINVAL",
       kProgram, "new", "Linked", "--folder", target.string()},
      setting);
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(Run({"validate", (target / "Linked.joboptions").string()}).exitCode,
            0);
  EXPECT_EQ(Leftovers(target), std::vector<std::string>{});
}

TEST_F(SafeWritesTest, ASetIdFileKeepsItsModeWhenItsOwnerChangesIt) {
  if (!CanSwitchUsers()) GTEST_SKIP() << "needs root and setpriv";
  const fs::path own = FolderOf("owner", kVictim, 0755);
  for (const mode_t mode : {04755, 02750, 06711}) {
    const fs::path target = own / "setid.joboptions";
    fs::copy_file(file, target, fs::copy_options::overwrite_existing);
    ASSERT_EQ(chown(target.c_str(), kVictim, kVictim), 0);
    ASSERT_EQ(chmod(target.c_str(), mode), 0);
    const ProgramResult result =
        RunAs(kVictim, {"set", target.string(), "Binding=/Right"});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    struct stat status {};
    ASSERT_EQ(stat(target.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, mode) << std::oct << mode;
    EXPECT_EQ(Contents(target).find("/Binding /Right") != std::string::npos,
              true);
  }
}

TEST_F(SafeWritesTest, ASetIdFileWrittenByAnotherUserLosesItsSetIdBits) {
  if (!CanSwitchUsers()) GTEST_SKIP() << "needs root and setpriv";
  // The new file is the writer's: set-id bits of the old owner's must not
  // become the writer's own.
  const fs::path group = FolderOf("group", 0, 0777);
  const fs::path target = group / "setid.joboptions";
  fs::copy_file(file, target);
  ASSERT_EQ(chown(target.c_str(), kAttacker, kAttacker), 0);
  ASSERT_EQ(chmod(target.c_str(), 06666), 0);
  const ProgramResult result =
      RunAs(kVictim, {"set", target.string(), "Binding=/Right"});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  struct stat status {};
  ASSERT_EQ(stat(target.c_str(), &status), 0);
  EXPECT_EQ(status.st_uid, kVictim);
  EXPECT_EQ(status.st_mode & 07777, 0666u) << std::oct << status.st_mode;
}

TEST_F(SafeWritesTest, AFileSizeLimitIsAReportedFailureNotADeath) {
  const std::string before = Contents(file);
  const ProgramResult result = RunProgram(
      "/usr/bin/prlimit",
      {"--fsize=1024", "--", kProgram, "set", file, "Binding=/Right"},
      Setting());
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_NE(result.err.find("cannot write the settings file"),
            std::string::npos)
      << result.err;
  EXPECT_EQ(Contents(file), before);
  EXPECT_EQ(Leftovers(folder), std::vector<std::string>{});
}

TEST_F(SafeWritesTest, AFileAboveSixteenMebibytesIsNoSettingsFile) {
  const std::string big(16 * 1024 * 1024 + 1, ' ');
  const std::string path = Write("big.joboptions", big);
  for (const ProgramResult& result :
       {Run({"validate", path}), RunWithInput({"validate", "-"}, big),
        Run({"set", path, "Binding=/Right"})}) {
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_NE(result.err.find("more than the 16 MiB (16777216 bytes) a "
                              "settings file may have"),
              std::string::npos)
        << result.err;
  }
}

TEST_F(SafeWritesTest, AWriteAboveSixteenMebibytesReplacesNothing) {
  // Below the limit as read, above it as the writer lays it out (one
  // array item a line).
  std::string text = Contents(file);
  std::string items = "/Big [";
  for (int i = 0; i < 3 * 1024 * 1024; ++i) items += "0 ";
  items += "]\n";
  text.insert(text.find("<<") + 2, items);
  const std::string path = Write("big.joboptions", text);
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"set", path, "Binding=/Right"},
        {"set", path, "Binding=/Right", "--output",
         (folder / "out.joboptions").string()}}) {
    const ProgramResult result = Run(args);
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_NE(result.err.find("more than the 16 MiB (16777216 bytes)"),
              std::string::npos)
        << result.err;
    EXPECT_NE(result.err.find("nothing was written"), std::string::npos)
        << result.err;
  }
  EXPECT_EQ(Contents(path), text);
  EXPECT_FALSE(fs::exists(folder / "out.joboptions"));
  EXPECT_EQ(Leftovers(folder), std::vector<std::string>{});
}

TEST_F(SafeWritesTest, JsonAboveTheLimitIsRefusedBeforeItIsReadWhole) {
  // Valid JSON all the same: a string of 16 MiB.
  const std::string big =
      "{\"Notes\": \"" + std::string(16 * 1024 * 1024, 'x') + "\"}";
  const std::string json = Write("big.json", big);
  const std::string before = Contents(file);
  const std::string out = (folder / "out.joboptions").string();
  for (const std::string& from : {json, std::string("-")}) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"import", from, out},
          {"set", file, "--merge", from},
          {"apply", from, file}}) {
      const ProgramResult result =
          from == "-" ? RunWithInput(args, big) : Run(args);
      EXPECT_EQ(result.exitCode, 2) << Shown(args);
      EXPECT_NE(result.err.find("more than the 16 MiB (16777216 bytes) a "
                                "JSON document may have"),
                std::string::npos)
          << result.err;
    }
  }
  EXPECT_EQ(Contents(file), before);
  EXPECT_FALSE(fs::exists(out));
}

// import --force onto a symbolic link whose target does not exist names
// the link and its target, and writes nothing.
TEST_F(SafeWritesTest, ImportOntoADanglingLinkNamesTheLink) {
  const fs::path link = folder / "dangling.joboptions";
  fs::create_symlink(folder / "nowhere" / "x.joboptions", link);
  const std::string json =
      Run({"show", "--json", Copy("standard.joboptions")}).out;
  const ProgramResult result =
      RunWithInput({"import", "--force", "-", link.string()}, json);
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_NE(result.err.find("is a symbolic link to '" +
                            (folder / "nowhere" / "x.joboptions").string() +
                            "', which does not exist"),
            std::string::npos)
      << result.err;
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_FALSE(fs::exists(folder / "nowhere"));
}

}  // namespace
}  // namespace pdfcli_test
