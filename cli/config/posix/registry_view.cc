// The registry view on Linux: each hive is the registry file that the
// component's registry stand-in reads, read the way it reads it (a file
// that does not exist holds no keys; one that exists but cannot be read,
// is no regular file or is larger than 16 MiB makes the hive's keys fail
// to open, so the component uses none of them).
#include "config/registry_view.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "config/posix/hive_file.h"
#include "config/posix/registry_file_view.h"
#include "regfile/document.h"
#include "text/utf8.h"

namespace pdfcli {
namespace {

// The stand-in refuses a larger file rather than read it into memory.
constexpr off_t kMaxHiveFileBytes = off_t{16} << 20;

constexpr const char* kNoKeys = "; the component uses none of its keys";

// The file's bytes; false with the reason when it cannot be read.
bool ReadWhole(int fd, std::string& bytes, std::string& reason) {
  struct stat info;
  if (fstat(fd, &info) != 0) {
    reason = std::strerror(errno);
    return false;
  }
  if (!S_ISREG(info.st_mode)) {
    reason = "it is not a regular file";
    return false;
  }
  if (info.st_size > kMaxHiveFileBytes) {
    reason = "it is larger than 16 MiB";
    return false;
  }
  char buffer[65536];
  while (true) {
    const ssize_t got = read(fd, buffer, sizeof buffer);
    if (got == 0) return true;
    if (got < 0) {
      if (errno == EINTR) continue;
      reason = std::strerror(errno);
      return false;
    }
    bytes.append(buffer, static_cast<std::size_t>(got));
    if (static_cast<off_t>(bytes.size()) > kMaxHiveFileBytes) {
      reason = "it is larger than 16 MiB";
      return false;
    }
  }
}

}  // namespace

HiveReading ReadHive(bool machine) {
  HiveReading reading;
  const HiveFile file = HiveFileOf(machine);
  reading.source = {machine ? "machine" : "user", file.path, file.chosenBy,
                    false};
  if (file.path.empty()) return reading;
  if (!IsValidUtf8(file.path)) {
    reading.problems.push_back(
        {file.path, 0,
         "the registry file's name is not UTF-8, so the component reads no "
         "file"});
    return reading;
  }
  // O_NONBLOCK: a named pipe at the path must not hold the program up.
  const int fd =
      open(file.path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0 && (errno == ENOENT || errno == ENOTDIR)) return reading;
  reading.source.exists = true;
  std::string bytes;
  std::string reason;
  const bool read = fd >= 0 ? ReadWhole(fd, bytes, reason)
                            : (reason = std::strerror(errno), false);
  if (fd >= 0) close(fd);
  if (!read) {
    reading.problems.push_back(
        {file.path, 0, "cannot be read (" + reason + ")" + kNoKeys});
    return reading;
  }
  std::vector<regfile::Problem> problems;
  const regfile::Document document = regfile::Document::Parse(bytes, &problems);
  for (const regfile::Problem& problem : problems) {
    reading.problems.push_back(
        {file.path, static_cast<int>(problem.line), problem.message});
  }
  reading.root = FileHiveView(
      document, machine ? "HKEY_LOCAL_MACHINE" : "HKEY_CURRENT_USER", file.path,
      reading.problems);
  return reading;
}

}  // namespace pdfcli
