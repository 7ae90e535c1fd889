#include "files/link_rule.h"

#include <sys/stat.h>
#include <unistd.h>

#include <deque>
#include <string_view>

#include "errors/command_error.h"
#include "files/shown_path.h"

namespace pdfcli {
namespace {

// As many links as the system follows in one path before it gives up.
constexpr int kMaxLinks = 40;

void AppendParts(std::string_view path, std::deque<std::string>* parts,
                 bool inFront) {
  std::deque<std::string> found;
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    if (end > start) found.emplace_back(path.substr(start, end - start));
    start = end + 1;
  }
  if (inFront) {
    parts->insert(parts->begin(), found.begin(), found.end());
  } else {
    parts->insert(parts->end(), found.begin(), found.end());
  }
}

std::string Joined(const std::string& folder, const std::string& part) {
  return folder.ends_with('/') ? folder + part : folder + "/" + part;
}

std::string LinkText(const std::string& link) {
  std::string text(4096, '\0');
  const ssize_t length = readlink(link.c_str(), text.data(), text.size());
  if (length < 0 || static_cast<std::size_t>(length) >= text.size()) return {};
  text.resize(static_cast<std::size_t>(length));
  return text;
}

}  // namespace

bool MayFollowLink(unsigned folderMode, unsigned folderOwner,
                   unsigned linkOwner) {
  const bool shared =
      (folderMode & S_ISVTX) != 0 && (folderMode & S_IWOTH) != 0;
  return !shared || linkOwner == geteuid() || linkOwner == folderOwner;
}

void RefuseLink(const std::string& path, const std::string& link) {
  const std::string where =
      link == path ? Shown(path) + " is not followed: it"
                   : Shown(path) + " is not followed: " + Shown(link);
  throw Failure(
      where +
      " is a symbolic link of another user in a sticky folder that "
      "others may write, which another user may have planted to turn "
      "this command against your files; nothing was read or written.\n"
      "Give the path of the file itself, or have the link removed.");
}

void RefuseForbiddenLinks(const std::string& path) {
  std::deque<std::string> parts;
  AppendParts(path, &parts, false);
  // The folder reached so far, through no link.
  std::string folder = path.starts_with('/') ? "/" : ".";
  int links = 0;
  while (!parts.empty()) {
    const std::string part = parts.front();
    parts.pop_front();
    if (part == ".") continue;
    const std::string next = Joined(folder, part);
    struct stat entry {};
    if (lstat(next.c_str(), &entry) != 0) return;
    if (!S_ISLNK(entry.st_mode)) {
      folder = next;
      continue;
    }
    if (++links > kMaxLinks) return;
    struct stat holder {};
    if (stat(folder.c_str(), &holder) != 0) return;
    if (!MayFollowLink(holder.st_mode, holder.st_uid, entry.st_uid))
      RefuseLink(path, next);
    const std::string target = LinkText(next);
    if (target.empty()) return;
    if (target.starts_with('/')) folder = "/";
    AppendParts(target, &parts, true);
  }
}

}  // namespace pdfcli
