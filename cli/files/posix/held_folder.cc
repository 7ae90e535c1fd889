/*
 * Walks a path part by part and ends holding an open handle on the folder of its last name, so
 * later steps work on that folder even if the path is changed meanwhile. A link on the way is
 * judged by MayFollowLink, and its target's parts are put before those still to walk. In the walk,
 * fd and at move together as the folder reached and its shown path. LookAt and EntryOfStatus then
 * describe names in the held folder, and Reach gives a path through the handle.
 */
#include "files/held_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <deque>
#include <string_view>

#include "errors/command_error.h"
#include "files/link_rule.h"
#include "files/posix/stat_entry.h"
#include "files/shown_path.h"

namespace pdfcli {
namespace {

// As many links as the system follows in one path before it gives up.
constexpr int kMaxLinks = 40;
// O_PATH needs no read permission on the folder; O_DIRECTORY with O_NOFOLLOW makes the open fail
// if a link was put in place after the look.
constexpr int kFolderFlags = O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

// Drops empty parts, so a//b gives a and b, and puts the rest in front in order: link target x/y
// with c still to walk gives x, y, c.
void PutParts(std::string_view path, std::deque<std::string>* parts) {
  std::deque<std::string> found;
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    if (end > start) found.emplace_back(path.substr(start, end - start));
    start = end + 1;
  }
  parts->insert(parts->begin(), found.begin(), found.end());
}

std::string Joined(const std::string& folder, const std::string& part) {
  return folder.ends_with('/') ? folder + part : folder + "/" + part;
}

std::string LinkTextAt(int folder, const std::string& name) {
  std::string text(4096, '\0');
  const ssize_t length =
      readlinkat(folder, name.c_str(), text.data(), text.size());
  // A length that fills the buffer may mean a cut text, so it counts as unreadable rather than
  // lead elsewhere.
  if (length <= 0 || static_cast<std::size_t>(length) >= text.size()) return {};
  text.resize(static_cast<std::size_t>(length));
  return text;
}

std::string What(mode_t mode) {
  if (S_ISLNK(mode)) return "a symbolic link";
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a named pipe (FIFO)";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a regular file";
}

std::int64_t Nanoseconds(const timespec& time) {
  return static_cast<std::int64_t>(time.tv_sec) * 1000000000 + time.tv_nsec;
}

[[noreturn]] void Unreachable(const std::string& path, const std::string& level,
                              const std::string& why) {
  throw Failure("cannot write " + Shown(path) + ": the folder " + Shown(level) +
                why + ".\nNothing was written; check the path.");
}

}  // namespace

HeldFolder::HeldFolder(const std::string& path, bool followLast)
    : path_(path), handle_(-1) {
  if (path.empty() || path.ends_with('/')) {
    throw Failure("cannot write " + Shown(path) +
                  ": it names a folder, not a file; nothing was written.");
  }
  std::deque<std::string> parts;
  PutParts(path, &parts);
  std::string at = path.starts_with('/') ? "/" : ".";
  int fd = open(at.c_str(), kFolderFlags);
  if (fd < 0)
    Unreachable(path, at,
                " cannot be opened: " + std::string(std::strerror(errno)));
  const auto fail = [&](const std::string& level, const std::string& why) {
    close(fd);
    Unreachable(path, level, why);
  };
  int links = 0;
  while (!parts.empty()) {
    const std::string part = parts.front();
    parts.pop_front();
    const bool last = parts.empty();
    const std::string next = Joined(at, part);
    struct stat entry {};
    // For . and .. the status stays zeroed, which is why the tests below name them again before
    // reading entry.
    if (part != "." && part != ".." &&
        fstatat(fd, part.c_str(), &entry, AT_SYMLINK_NOFOLLOW) != 0) {
      // Only the last name may be absent: it is the file to be made.
      if (errno == ENOENT && last) {
        name_ = part;
        break;
      }
      fail(next, std::string(": ") + std::strerror(errno));
    }
    if (last && !followLast && S_ISLNK(entry.st_mode)) {
      name_ = part;
      break;
    }
    if (part != "." && part != ".." && S_ISLNK(entry.st_mode)) {
      // Counted over the whole walk, targets included, so links that lead in a circle stop at the
      // 41st.
      if (++links > kMaxLinks) fail(next, " passes too many symbolic links");
      struct stat holder {};
      if (fstat(fd, &holder) != 0)
        fail(at, std::string(": ") + std::strerror(errno));
      if (!MayFollowLink(holder.st_mode, holder.st_uid, entry.st_uid)) {
        close(fd);
        RefuseLink(path, next);
      }
      const std::string target = LinkTextAt(fd, part);
      if (target.empty()) fail(next, " is a link that cannot be read");
      // An absolute target starts again from the root; a relative one goes on from the folder that
      // holds the link, where fd already is.
      if (target.starts_with('/')) {
        const int root = open("/", kFolderFlags);
        if (root < 0) fail("/", std::string(": ") + std::strerror(errno));
        close(fd);
        fd = root;
        at = "/";
      }
      // A last link thus gives way to its target's last name: /a/l with l leading to ../b/f ends
      // with folder /a/../b and name f.
      PutParts(target, &parts);
      continue;
    }
    if (last && (part == "." || part == ".." || S_ISDIR(entry.st_mode))) {
      close(fd);
      throw Failure("cannot write " + Shown(path) +
                    ": it is a folder, not a file; nothing was written.");
    }
    if (last) {
      name_ = part;
      break;
    }
    if (part != "." && part != ".." && !S_ISDIR(entry.st_mode))
      fail(next, " is not a folder");
    const int inner = openat(fd, part.c_str(), kFolderFlags);
    if (inner < 0)
      fail(next, std::string(" cannot be opened: ") + std::strerror(errno));
    // Closed only now, since the openat above starts from it.
    close(fd);
    fd = inner;
    at = next;
  }
  struct stat held {};
  if (fstat(fd, &held) != 0) fail(at, std::string(": ") + std::strerror(errno));
  key_.device = static_cast<std::uint64_t>(held.st_dev);
  key_.inode = static_cast<std::uint64_t>(held.st_ino);
  folder_ = at;
  handle_ = fd;
}

HeldFolder::~HeldFolder() {
  if (handle_ >= 0) close(static_cast<int>(handle_));
}

Entry HeldFolder::LookAt(const std::string& name) const {
  Entry found;
  struct stat status {};
  if (fstatat(static_cast<int>(handle_), name.c_str(), &status,
              AT_SYMLINK_NOFOLLOW) != 0) {
    // Another failure answers kOther with the reason, so a name that cannot be judged is not taken
    // for a free one.
    if (errno == ENOENT) return found;
    found.kind = Entry::Kind::kOther;
    found.what =
        std::string("cannot be looked at (") + std::strerror(errno) + ")";
    return found;
  }
  return EntryOfStatus(status);
}

Entry EntryOfStatus(const struct stat& status) {
  Entry found;
  found.owner = status.st_uid;
  found.group = status.st_gid;
  found.mode = status.st_mode;
  if (!S_ISREG(status.st_mode)) {
    found.kind = Entry::Kind::kOther;
    found.what = What(status.st_mode);
    return found;
  }
  found.kind = Entry::Kind::kRegular;
  found.identity.device = static_cast<std::uint64_t>(status.st_dev);
  found.identity.inode = static_cast<std::uint64_t>(status.st_ino);
  found.identity.size = static_cast<std::uint64_t>(status.st_size);
  found.identity.modified = Nanoseconds(status.st_mtim);
  found.identity.changed = Nanoseconds(status.st_ctim);
  return found;
}

// Leads through this process's own descriptor, so it still reaches the folder after a rename; it
// is good only while this object lives and only inside this process.
std::string HeldFolder::Reach(const std::string& name) const {
  return "/proc/self/fd/" + std::to_string(handle_) + "/" + name;
}

}  // namespace pdfcli
