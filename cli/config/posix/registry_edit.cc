// Registry changes on Linux: the hive's registry file is read, edited line
// by line (its other lines and comments kept) and replaced, all under the
// lock of its folder, so that no other pdfsettings changes it meanwhile and
// a program that changes it without the lock is noticed.
#include "config/registry_edit.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "config/posix/file_replace.h"
#include "config/posix/hive_file.h"
#include "errors/command_error.h"
#include "files/locked_rewrite.h"
#include "files/numbered_backup.h"
#include "files/shown_path.h"
#include "regfile/document.h"

namespace pdfcli {
namespace {

// Makes the file's folder and its missing parents with mode.
void MakeFolder(const std::string& path, mode_t mode) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos || slash == 0) return;
  const std::string folder = path.substr(0, slash);
  for (std::size_t end = folder.find('/', 1);;
       end = folder.find('/', end + 1)) {
    const std::string level = folder.substr(0, end);
    if (mkdir(level.c_str(), mode) != 0 && errno != EEXIST) {
      throw Failure("cannot make the folder " + Shown(level) + " for " +
                    Shown(path) + ": " + std::strerror(errno));
    }
    if (end == std::string::npos) return;
  }
}

// Makes the file, empty, when there is none, so that the rewrite has a file
// to compare before it replaces it; the caller holds the folder's lock.
void MakeIfMissing(const std::string& path, mode_t mode) {
  const int fd =
      open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
  if (fd >= 0) {
    close(fd);
    return;
  }
  if (errno != EEXIST) {
    throw Failure("cannot make " + Shown(path) + ": " + std::strerror(errno));
  }
}

// The file's bytes; empty when it does not exist.
std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    struct stat info;
    if (stat(path.c_str(), &info) != 0 && errno == ENOENT) return "";
    throw Failure("cannot read " + Shown(path) + ": " + std::strerror(errno));
  }
  std::ostringstream bytes;
  bytes << in.rdbuf();
  if (in.bad()) throw Failure("cannot read " + Shown(path));
  return bytes.str();
}

}  // namespace

bool ApplyRegistryChange(const RegistryChange& change,
                         std::optional<std::string>* backup) {
  const HiveFile file = HiveFileOf(change.machine);
  if (file.path.empty()) {
    throw Failure(
        "the user's registry file is unknown: HOME is not set (or not an "
        "absolute path); set HOME, XDG_CONFIG_HOME or NORVANE_USER_REGISTRY");
  }
  MakeFolder(file.path, change.machine ? 0755 : 0700);
  if (!change.text && access(file.path.c_str(), F_OK) != 0 && errno == ENOENT) {
    return false;  // nothing to remove
  }
  const mode_t mode = change.machine ? 0644 : 0600;
  LockedRewrite rewrite(file.path, file.path);
  const bool existed = access(file.path.c_str(), F_OK) == 0;
  if (change.text) MakeIfMissing(file.path, mode);
  const std::string bytes = rewrite.Read([&] { return ReadBytes(file.path); });
  regfile::Document document = regfile::Document::Parse(bytes);
  if (document.format() == regfile::Format::kNone &&
      bytes.find_first_not_of(" \t\r\n") != std::string::npos) {
    throw Failure(Shown(file.path) +
                  " is not a registry file (its first line is not \"Windows "
                  "Registry Editor Version 5.00\"), so it was not changed; "
                  "move it away or fix its first line");
  }
  const std::string key = std::string(change.machine ? "HKEY_LOCAL_MACHINE\\"
                                                     : "HKEY_CURRENT_USER\\") +
                          change.key;
  if (change.text) {
    const std::optional<regfile::ValueData> data =
        regfile::ValueData::Text(*change.text);
    if (!data) throw UsageError("the value is not valid UTF-8");
    document.SetValue(key, change.valueName, *data);
  } else if (!document.RemoveValue(key, change.valueName)) {
    return false;
  }
  const std::string text = document.Serialise();
  rewrite.Write([&] {
    if (backup != nullptr && existed) *backup = KeepNumberedBackup(file.path);
    ReplaceFileText(file.path, text, mode);
  });
  return true;
}

}  // namespace pdfcli
