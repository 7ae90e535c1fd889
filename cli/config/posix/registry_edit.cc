// Registry changes on Linux: the hive's registry file is read, edited line
// by line (its other lines and comments kept) and replaced through the
// program's one write path (files/safe_write.h), so that no other
// pdfsettings changes it meanwhile, a program that changes it without the
// lock is noticed, its owner, group and mode are kept, and anything but a
// regular file at its path is refused. A change that cannot be written as
// asked (a control character, a name the file cannot hold) is a usage
// error, and the file stays byte for byte as it was, or absent.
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

#include "config/posix/hive_file.h"
#include "errors/command_error.h"
#include "files/numbered_backup.h"
#include "files/safe_write.h"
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

// Writes text to the new file at path with mode (less the umask); the
// write path flushes it to disk before the move.
void WriteNewFile(const std::string& path, const std::string& shown,
                  const std::string& text, mode_t mode) {
  const int fd =
      open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
  const auto fail = [&](const char* step) {
    const int reason = errno;
    if (fd >= 0) close(fd);
    throw Failure("cannot write " + Shown(shown) + " (" + step +
                  "): " + std::strerror(reason) + "; it is as it was");
  };
  if (fd < 0) fail("making its new text");
  for (std::size_t done = 0; done < text.size();) {
    const ssize_t wrote = write(fd, text.data() + done, text.size() - done);
    if (wrote < 0) {
      if (errno == EINTR) continue;
      fail("writing");
    }
    done += static_cast<std::size_t>(wrote);
  }
  if (close(fd) != 0) {
    const int reason = errno;
    errno = reason;
    throw Failure("cannot write " + Shown(shown) + " (closing it): " +
                  std::strerror(reason) + "; it is as it was");
  }
}

// Refuses a key, name or text that a registry file cannot hold on one
// line (a newline, a carriage return, a tab or another control
// character).
void RefuseControlCharacters(const std::string& text, const char* what) {
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7f) {
      throw UsageError(std::string(what) + " " + Shown(text) +
                       " holds a control character (a newline, carriage "
                       "return or tab), which a registry file cannot hold; "
                       "nothing was written");
    }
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
  RefuseControlCharacters(change.key, "the key");
  RefuseControlCharacters(change.valueName, "the name");
  if (change.text) RefuseControlCharacters(*change.text, "the value");
  if (!change.text) {
    struct stat info {};
    if (lstat(file.path.c_str(), &info) != 0 && errno == ENOENT)
      return false;  // nothing to remove, and nothing is made
  } else {
    MakeFolder(file.path, change.machine ? 0755 : 0700);
  }
  const mode_t mode = change.machine ? 0644 : 0600;
  SafeWrite write(file.path, SafeWrite::Mode::kReplace);
  write.Lock();
  const bool existed = write.expected().kind == Entry::Kind::kRegular;
  const std::string bytes = write.Read([&] { return ReadBytes(file.path); });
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
    if (!document.SetValue(key, change.valueName, *data)) {
      throw UsageError(
          "the registry file cannot hold the key " + Shown(key) +
          " with the name " + Shown(change.valueName) +
          " so that they read back as themselves (a name that is not "
          "UTF-8, too long, or a \"]\" a comment could follow); nothing was "
          "written");
    }
  } else if (!document.RemoveValue(key, change.valueName)) {
    return false;
  }
  const std::string text = document.Serialise();
  if (backup != nullptr && existed) {
    write.BeforeMove([&] { *backup = KeepNumberedBackup(file.path); });
  }
  write.WriteOrRefuse([&](const std::string& path) {
    WriteNewFile(path, file.path, text, mode);
  });
  return true;
}

}  // namespace pdfcli
