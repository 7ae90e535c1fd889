/*
 * Makes the launcher's private folder, writes the page into it, and removes both again. The object
 * takes over each path once the thing exists, so that its destructor clears up whatever a failed
 * Make leaves.
 */
#include "web/launcher_file.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "errors/command_error.h"

namespace pdfcli {
namespace {

std::string BaseFolder() {
  for (const char* name : {"XDG_RUNTIME_DIR", "TMPDIR"}) {
    const char* value = getenv(name);
    // An unset, empty or relative value is passed over for the next choice.
    if (value != nullptr && value[0] == '/') return value;
  }
  return "/tmp";
}

}  // namespace

LauncherFile LauncherFile::Make(const std::string& url) {
  std::string folder = BaseFolder();
  const std::string base = folder;
  folder += "/pdfsettings-web-XXXXXX";
  // mkdtemp makes the folder with mode 0700.
  if (mkdtemp(folder.data()) == nullptr) {
    throw Failure(
        "cannot make a private folder for the browser's launcher "
        "file in " +
        base + ": " + std::strerror(errno) +
        ".\nSet XDG_RUNTIME_DIR or TMPDIR to a folder you may "
        "write, or use --no-browser.");
  }
  // Owns the folder from here on: a throw below removes it.
  LauncherFile launcher(folder, "");
  const std::string path = folder + "/open-editor.html";
  // O_EXCL refuses a name that already exists, so the file written is a new one, with mode 0600
  // from the start.
  const int fd = open(
      path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) {
    throw Failure("cannot make the browser's launcher file " + path + ": " +
                  std::strerror(errno));
  }
  launcher.path_ = path;
  const std::string text = LauncherHtml(url);
  std::size_t written = 0;
  while (written < text.size()) {
    // write may take only part of the text; the loop goes on from where it stopped.
    const ssize_t got = write(fd, text.data() + written, text.size() - written);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      // Saved because close may change errno.
      const int error = errno;
      close(fd);
      throw Failure("cannot write the browser's launcher file " + path + ": " +
                    std::strerror(error));
    }
    written += static_cast<std::size_t>(got);
  }
  if (close(fd) != 0) {
    throw Failure("cannot write the browser's launcher file " + path + ": " +
                  std::strerror(errno));
  }
  return launcher;
}

void LauncherFile::Remove() {
  // The folder is the program's own and holds the one file: neither is
  // followed if it were replaced by a link.
  if (!path_.empty()) unlink(path_.c_str());
  // After the file, since rmdir removes only an empty folder.
  if (!folder_.empty()) rmdir(folder_.c_str());
  path_.clear();
  folder_.clear();
}

}  // namespace pdfcli
