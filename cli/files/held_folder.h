// The folder a write lands in, resolved once and held open, so that no
// later rename or link of one of its parents can turn the write elsewhere.
//
// The path is walked level by level as the system would walk it, each
// link met checked against the program's link rule (files/link_rule.h)
// before it is followed: the user's own links, and links elsewhere than
// in a shared sticky folder, are followed as before. A link at the last
// name is followed too, so that the file it points to is the one written.
// The folder reached is then held open (O_PATH, no link followed; on
// Windows a handle without delete sharing, so that it cannot be renamed
// while held), and every later step is made relative to it: the look at
// the file, the lock, the private folder, the move and the flush.
//
// Failure: the constructor throws CommandError (exit 2) for a forbidden
// link, a level that is missing or not a folder, a path that names a
// folder, or a folder that cannot be opened; the message names the path
// and what to do.
// Ownership: the object owns its handle. Threads: any; one per object.
#ifndef PDFSETTINGS_CLI_FILES_HELD_FOLDER_H
#define PDFSETTINGS_CLI_FILES_HELD_FOLDER_H

#include <cstdint>
#include <string>

#include "files/file_identity.h"

namespace pdfcli {

// A folder's device and inode (volume serial and file index on Windows).
struct FolderKey {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  auto operator<=>(const FolderKey&) const = default;
};

// What stands at a name, looked at without following a link.
struct Entry {
  enum class Kind { kAbsent, kRegular, kOther };
  Kind kind = Kind::kAbsent;
  FileIdentity identity;  // for kRegular
  std::uint32_t owner = 0, group = 0,
                mode = 0;  // POSIX: st_uid, st_gid, st_mode
  std::string what;        // kOther: "a symbolic link", "a folder", ...

  bool operator==(const Entry& other) const {
    return kind == other.kind &&
           (kind != Kind::kRegular || identity == other.identity);
  }
};

class HeldFolder {
 public:
  // path: the file to be written, as the user gave it. followLast: whether
  // a link at the last name is followed (a file to be made where nothing
  // stands takes a link there for something that stands).
  explicit HeldFolder(const std::string& path, bool followLast = true);
  HeldFolder(HeldFolder&& other) noexcept;
  HeldFolder& operator=(HeldFolder&&) = delete;
  HeldFolder(const HeldFolder&) = delete;
  ~HeldFolder();

  // The path as given, for messages.
  const std::string& path() const { return path_; }
  // The folder reached, as text (what the walk found; messages, Windows).
  const std::string& folder() const { return folder_; }
  // The file's name in that folder (after a link at the last name).
  const std::string& name() const { return name_; }
  FolderKey key() const { return key_; }
  // The open folder: a file descriptor, or a Windows HANDLE.
  std::intptr_t handle() const { return handle_; }

  // What stands at name (or at another name in the folder) now.
  Entry Look() const { return LookAt(name_); }
  Entry LookAt(const std::string& name) const;
  // A path that reaches name through the held folder, whatever happened
  // to the folder's own path since (/proc/self/fd/N/name on Linux).
  std::string Reach(const std::string& name) const;

 private:
  std::string path_;
  std::string folder_;
  std::string name_;
  FolderKey key_;
  std::intptr_t handle_;
};

}  // namespace pdfcli

#endif  // PDFSETTINGS_CLI_FILES_HELD_FOLDER_H
