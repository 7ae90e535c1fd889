// What tells one version of a file from another without reading it: the
// file's device and inode (on Windows its volume serial number and file
// index), its size, and its modification and change times. The change time
// is set by the system on every change and cannot be set back by the tools
// that restore modification times (cp -p, rsync -t, tar), so a file
// replaced by another one with the same size and time still differs.
//
// Failure: FindIdentity answers nothing when the path cannot be opened or
// looked at; the caller's own read then reports why.
// Threads: any.
#ifndef PDFSETTINGS_CLI_FILES_FILE_IDENTITY_H
#define PDFSETTINGS_CLI_FILES_FILE_IDENTITY_H

#include <cstdint>
#include <optional>
#include <string>

namespace pdfcli {

struct FileIdentity {
  std::uint64_t device = 0;  // st_dev; the volume serial number on Windows
  std::uint64_t inode = 0;   // st_ino; the file index on Windows
  std::uint64_t size = 0;
  // In the system's own units: nanoseconds on POSIX, 100 ns on Windows.
  std::int64_t modified = 0;
  std::int64_t changed = 0;

  bool operator==(const FileIdentity&) const = default;
};

// The identity of the file at path (links followed, as a read would); the
// file is opened and looked at through its handle (fstat).
std::optional<FileIdentity> FindIdentity(const std::string& path);

}  // namespace pdfcli

#endif  // PDFSETTINGS_CLI_FILES_FILE_IDENTITY_H
