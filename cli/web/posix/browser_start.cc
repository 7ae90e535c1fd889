/*
 * Spawns xdg-open with its output sent to /dev/null and keeps its process id for the destructor to
 * collect.
 */
#include "web/browser_start.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstring>

extern char** environ;

namespace pdfcli {

BrowserStart::BrowserStart(const std::string& path, std::ostream& err) {
  pid_t child = 0;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  char* const argv[] = {const_cast<char*>("xdg-open"),
                        const_cast<char*>(path.c_str()), nullptr};
  // posix_spawnp returns the error number itself, so strerror takes failed, not errno.
  const int failed =
      posix_spawnp(&child, "xdg-open", &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (failed != 0) {
    err << "pdfsettings: cannot start xdg-open (" << std::strerror(failed)
        << "); open the address above in your browser\n";
    return;
  }
  process_ = child;
}

BrowserStart::~BrowserStart() {
  // WNOHANG returns at once if the starter still runs. The test matters: after a failed start
  // process_ is 0, which waitpid takes as any child in the process group.
  if (process_ > 0) waitpid(static_cast<pid_t>(process_), nullptr, WNOHANG);
}

}  // namespace pdfcli
