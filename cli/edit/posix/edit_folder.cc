#include "edit/edit_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <vector>

#include "errors/command_error.h"

namespace pdfcli {
namespace {

constexpr std::string_view kPrefix = "pdfsettings-edit-";
// A copy folder of the user's own this old is a leftover of a run that was
// killed (or a copy kept after a refused save that the user let be).
constexpr std::chrono::hours kLeftoverAge{24};

// The folder the signal handler removes; empty when there is none. Written
// only while the signals below are blocked.
char gFolder[4096];

// Removes gFolder and the files in it with calls that are safe in a
// signal handler.
void RemoveFolderNow() {
  if (gFolder[0] == '\0') return;
  const int fd = open(gFolder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    alignas(8) char entries[4096];
    for (;;) {
      const long got = syscall(SYS_getdents64, fd, entries, sizeof entries);
      if (got <= 0) break;
      for (long at = 0; at < got;) {
        struct Entry {
          ino64_t inode;
          off64_t next;
          unsigned short length;
          unsigned char type;
          char name[1];
        };
        const auto* entry = reinterpret_cast<const Entry*>(entries + at);
        const char* name = entry->name;
        const bool dots =
            name[0] == '.' &&
            (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
        if (!dots && unlinkat(fd, name, 0) != 0)
          unlinkat(fd, name, AT_REMOVEDIR);
        at += entry->length;
      }
    }
    close(fd);
  }
  rmdir(gFolder);
  gFolder[0] = '\0';
}

void OnSignal(int signal) {
  const int saved = errno;
  RemoveFolderNow();
  errno = saved;
  struct sigaction standard {};
  standard.sa_handler = SIG_DFL;
  sigaction(signal, &standard, nullptr);
  raise(signal);
}

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};

// Sets (or, with an empty path, clears) the folder the handler removes.
void Guard(const std::string& path) {
  sigset_t blocked, old;
  sigemptyset(&blocked);
  for (const int signal : kSignals) sigaddset(&blocked, signal);
  sigprocmask(SIG_BLOCK, &blocked, &old);
  const std::size_t length = std::min(path.size(), sizeof gFolder - 1);
  std::memcpy(gFolder, path.data(), length);
  gFolder[length] = '\0';
  static bool installed = false;
  if (!installed && !path.empty()) {
    installed = true;
    for (const int signal : kSignals) {
      struct sigaction now {};
      if (sigaction(signal, nullptr, &now) == 0 && now.sa_handler == SIG_IGN)
        continue;  // a signal the caller ignores stays ignored
      struct sigaction handler {};
      handler.sa_handler = OnSignal;
      sigemptyset(&handler.sa_mask);
      sigaction(signal, &handler, nullptr);
    }
  }
  sigprocmask(SIG_SETMASK, &old, nullptr);
}

// XDG_RUNTIME_DIR (the user's own, emptied at logout), else TMPDIR, else
// /tmp.
std::string Base() {
  for (const char* name : {"XDG_RUNTIME_DIR", "TMPDIR"}) {
    const char* value = getenv(name);
    struct stat status {};
    if (value != nullptr && value[0] == '/' && stat(value, &status) == 0 &&
        S_ISDIR(status.st_mode)) {
      return value;
    }
  }
  return "/tmp";
}

bool IsCopyFolderName(std::string_view name) {
  if (name.size() != kPrefix.size() + 6 || !name.starts_with(kPrefix))
    return false;
  for (const char c : name.substr(kPrefix.size())) {
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                        (c >= '0' && c <= '9');
    if (!letter) return false;
  }
  return true;
}

// The user's own copy folders in base older than kLeftoverAge: real
// folders (no link followed), of the user, mode 0700.
void RemoveLeftovers(const std::string& base) {
  DIR* folder = opendir(base.c_str());
  if (folder == nullptr) return;
  std::vector<std::string> old;
  const std::time_t now = std::time(nullptr);
  const int fd = dirfd(folder);
  while (const dirent* entry = readdir(folder)) {
    if (!IsCopyFolderName(entry->d_name)) continue;
    struct stat status {};
    if (fstatat(fd, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISDIR(status.st_mode) && status.st_uid == geteuid() &&
        (status.st_mode & 07777) == 0700 &&
        std::chrono::seconds(now - status.st_mtim.tv_sec) >= kLeftoverAge) {
      old.emplace_back(entry->d_name);
    }
  }
  closedir(folder);
  for (const std::string& name : old) {
    // remove_all removes links inside without following them.
    std::error_code ignored;
    std::filesystem::remove_all(base + "/" + name, ignored);
  }
}

}  // namespace

EditFolder EditFolder::Make() {
  const std::string base = Base();
  RemoveLeftovers(base);
  std::string pattern = base + "/" + std::string(kPrefix) + "XXXXXX";
  // mkdtemp makes the folder with mode 0700.
  if (mkdtemp(pattern.data()) == nullptr) {
    throw Failure("cannot make a private folder for the edited copy in " +
                  base + ": " + std::strerror(errno) +
                  ".\nSet XDG_RUNTIME_DIR or TMPDIR to a folder you may "
                  "write.");
  }
  Guard(pattern);
  return EditFolder(pattern);
}

void EditFolder::Keep() {
  Guard("");
  path_.clear();
}

EditFolder::~EditFolder() {
  if (path_.empty()) return;
  Guard("");
  // The folder is the program's own; remove_all removes links in it
  // without following them.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace pdfcli
