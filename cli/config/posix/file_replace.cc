#include "config/posix/file_replace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "errors/command_error.h"
#include "text/utf8.h"

namespace pdfcli {
namespace {

[[noreturn]] void Fail(const std::string& path, const char* step, int reason) {
  throw Failure("cannot write '" + WithReplacements(path) + "' (" + step +
                "): " + std::strerror(reason));
}

bool WriteAll(int fd, const std::string& text) {
  // write may take only part of the text, so done advances by what it took.
  for (std::size_t done = 0; done < text.size();) {
    const ssize_t wrote = write(fd, text.data() + done, text.size() - done);
    if (wrote < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<std::size_t>(wrote);
  }
  return true;
}

}  // namespace

void ReplaceFileText(const std::string& path, const std::string& text,
                     mode_t newMode) {
  namespace fs = std::filesystem;
  std::error_code error;
  fs::path target(path);
  if (fs::is_symlink(target, error)) {
    const fs::path resolved = fs::canonical(target, error);
    if (error) Fail(path, "following its link", error.value());
    target = resolved;
  }
  struct stat old;
  // umask() tells the old mask only by setting a new one, hence the second call; newMode 0666
  // under mask 022 gives 0644.
  mode_t mode = newMode & ~[] {
    const mode_t mask = umask(0);
    umask(mask);
    return mask;
  }();
  if (stat(target.c_str(), &old) == 0) mode = old.st_mode & 07777;
  const fs::path folder =
      target.has_parent_path() ? target.parent_path() : fs::path(".");
  std::string temporary = (folder / ".pdfsettings-XXXXXX.tmp").string();
  const int fd = mkstemps(temporary.data(), 4);
  if (fd < 0) Fail(path, "making a temporary file beside it", errno);
  const auto abandon = [&](const char* step) {
    // Saved first, since close and unlink can overwrite errno.
    const int reason = errno;
    close(fd);
    unlink(temporary.c_str());
    Fail(path, step, reason);
  };
  if (!WriteAll(fd, text)) abandon("writing");
  // mkstemps makes the file with mode 0600, whatever the target had.
  if (fchmod(fd, mode) != 0) abandon("setting its permissions");
  if (fsync(fd) != 0) abandon("flushing it to disk");
  if (close(fd) != 0) {
    const int reason = errno;
    unlink(temporary.c_str());
    Fail(path, "closing it", reason);
  }
  if (rename(temporary.c_str(), target.c_str()) != 0) {
    const int reason = errno;
    unlink(temporary.c_str());
    Fail(path, "replacing it", reason);
  }
  const int folderFd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // The new text is already in place, so a failed folder flush is not reported.
  if (folderFd >= 0) {
    fsync(folderFd);
    close(folderFd);
  }
}

}  // namespace pdfcli
