/*
 * Gives each test a fresh temporary folder and takes it away again, and supplies the helpers that
 * prepare and inspect files there. SetUp creates the folder, PathOf builds names in it, and
 * TearDown switches the fault hook off before removing the tree. The child-process helpers share
 * one Run function, which differs only in whether root is given up first.
 */
#include "platform_test.h"

#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/io_faults.h"

namespace {

// Removes path and everything below it, making folders writable first.
void RemoveTree(const std::string& path) {
  struct stat info;
  // lstat does not follow links, so a symbolic link is removed itself and its target is left
  // alone. A path that does not exist ends here, as does the empty folder_ after a failed SetUp.
  if (lstat(path.c_str(), &info) != 0) return;
  if (S_ISDIR(info.st_mode)) {
    // Tests leave folders at 0555, whose entries an ordinary user could not remove.
    chmod(path.c_str(), 0700);
    for (const std::string& name : NamesIn(path)) RemoveTree(path + "/" + name);
    rmdir(path.c_str());
  } else {
    unlink(path.c_str());
  }
}

}  // namespace

void PlatformTest::SetUp() {
  const char* base = std::getenv("TMPDIR");
  std::string pattern =
      std::string(base != nullptr && base[0] == '/' ? base : "/tmp") +
      "/pdfsettings-platform-XXXXXX";
  // mkdtemp writes the final name over the X characters, so it needs the string's own buffer.
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  folder_ = pattern;
}

void PlatformTest::TearDown() {
  platform::io_faults::Stop();
  RemoveTree(folder_);
  HostTest::TearDown();
}

std::string PlatformTest::PathOf(const std::string& name) const {
  return folder_ + "/" + name;
}

std::u16string Wide(const std::string& utf8) {
  std::u16string result;
  for (std::size_t i = 0; i < utf8.size();) {
    auto byte = static_cast<unsigned char>(utf8[i]);
    int extra = byte < 0x80 ? 0 : byte < 0xE0 ? 1 : byte < 0xF0 ? 2 : 3;
    // The lead byte's payload bits start the code and each continuation byte adds six. E2 82 AC
    // gives 0x2, then 0x82, then 0x20AC.
    char32_t code = extra == 0   ? byte
                    : extra == 1 ? byte & 0x1F
                    : extra == 2 ? byte & 0x0F
                                 : byte & 0x07;
    for (int k = 1; k <= extra; ++k) {
      code = (code << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    }
    i += static_cast<std::size_t>(extra) + 1;
    if (code >= 0x10000) {
      // U+1F600 less 0x10000 is 0xF600. Its upper ten bits, 0x3D, give D83D and its lower ten,
      // 0x200, give DE00.
      code -= 0x10000;
      result += static_cast<char16_t>(0xD800 | (code >> 10));
      result += static_cast<char16_t>(0xDC00 | (code & 0x3FF));
    } else {
      result += static_cast<char16_t>(code);
    }
  }
  return result;
}

void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  ASSERT_TRUE(out.good()) << path;
}

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return "<missing>";
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

std::vector<std::string> NamesIn(const std::string& folder) {
  std::vector<std::string> names;
  DIR* dir = opendir(folder.c_str());
  if (dir == nullptr) return names;
  while (struct dirent* entry = readdir(dir)) {
    std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  closedir(dir);
  // readdir promises no order, and the tests compare whole lists.
  std::sort(names.begin(), names.end());
  return names;
}

mode_t ModeOf(const std::string& path) {
  struct stat info;
  if (stat(path.c_str(), &info) != 0) return static_cast<mode_t>(-1);
  return info.st_mode & 07777;
}

namespace {

int Run(const std::function<bool()>& body, bool drop_root) {
  pid_t child = fork();
  if (child == 0) {
    // The order matters: once setuid has given up root, the groups can no longer be changed.
    // Status 2 keeps a failed drop apart from a body that returned false.
    if (drop_root && geteuid() == 0 &&
        (setgroups(0, nullptr) != 0 || setgid(65534) != 0 ||
         setuid(65534) != 0)) {
      _exit(2);
    }
    // _exit skips destructors and the test framework, so the child does not tear down the folder
    // its parent still uses. A failed EXPECT inside body would not reach the parent; only the exit
    // status does.
    _exit(body() ? 0 : 1);
  }
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child) return -1;
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return WEXITSTATUS(status);
}

}  // namespace

int RunInChild(const std::function<bool()>& body) { return Run(body, false); }

int RunUnprivileged(const std::function<bool()>& body) {
  return Run(body, true);
}
