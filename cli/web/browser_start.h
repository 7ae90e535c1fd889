// Starts the user's browser on a file (xdg-open PATH on POSIX, ShellExecuteW
// "open" on Windows), without waiting for it; the file's path is the only
// argument it is given.
//
// Failure: none thrown; when the browser cannot be started, a line on err
// tells the user to open the printed address.
// Threads: one thread.
#ifndef PDFSETTINGS_CLI_WEB_BROWSER_START_H
#define PDFSETTINGS_CLI_WEB_BROWSER_START_H

#include <ostream>
#include <string>

namespace pdfcli {

class BrowserStart {
 public:
  BrowserStart(const std::string& path, std::ostream& err);
  // Collects the starter if it has ended; one that runs on is left to run.
  ~BrowserStart();
  BrowserStart(const BrowserStart&) = delete;
  BrowserStart& operator=(const BrowserStart&) = delete;

 private:
  long process_ = 0;
};

}  // namespace pdfcli

#endif  // PDFSETTINGS_CLI_WEB_BROWSER_START_H
