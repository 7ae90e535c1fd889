// The file the web editor opens the browser on, so that the one-time code
// is on no command line (a process's arguments are readable by every local
// user): a small HTML page, mode 0600, in a folder of its own, mode 0700,
// under $XDG_RUNTIME_DIR, else $TMPDIR, else /tmp. On Windows the folder
// lies under %LOCALAPPDATA%, and the folder and the file are made with an
// access list of their own, inheriting nothing, that lets in the user the
// program runs as alone. Its script sends the
// browser on to the editor's address with the code (location.replace, so
// that the launcher leaves no entry in the history); the page then takes the
// code out of its own address.
//
// The server cannot see the file being read, so it removes it when the code
// is first presented, and in any case when it stops.
//
// Ownership: the file and its folder belong to the object, which removes
// them at the latest when it goes.
// Failure: Make throws CommandError (Failure, exit 2) when no private folder
// or file can be made.
// Threads: one thread.
#ifndef PDFSETTINGS_CLI_WEB_LAUNCHER_FILE_H
#define PDFSETTINGS_CLI_WEB_LAUNCHER_FILE_H

#include <string>

namespace pdfcli {

// The launcher's text for the address url (which needs no escaping: the
// editor's addresses are of letters, digits and ":/?=.").
std::string LauncherHtml(const std::string& url);

class LauncherFile {
 public:
  static LauncherFile Make(const std::string& url);
  LauncherFile(LauncherFile&& other) noexcept
      : folder_(std::move(other.folder_)), path_(std::move(other.path_)) {
    other.folder_.clear();
    other.path_.clear();
  }
  LauncherFile(const LauncherFile&) = delete;
  LauncherFile& operator=(const LauncherFile&) = delete;
  ~LauncherFile() { Remove(); }

  const std::string& path() const { return path_; }
  // Removes the file and its folder; again, nothing.
  void Remove();

 private:
  LauncherFile(std::string folder, std::string path)
      : folder_(std::move(folder)), path_(std::move(path)) {}

  std::string folder_;
  std::string path_;
};

}  // namespace pdfcli

#endif  // PDFSETTINGS_CLI_WEB_LAUNCHER_FILE_H
