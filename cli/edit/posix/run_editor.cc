/*
 * Picks the editor command, runs it in a child shell and turns the way the child ended into one
 * number.
 */
#include "edit/run_editor.h"

#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

namespace pdfcli {

std::string EditorCommand() {
  for (const char* name : {"VISUAL", "EDITOR"}) {
    const char* value = getenv(name);
    if (value != nullptr && value[0] != '\0') return value;
  }
  return "vi";
}

int RunEditor(const std::string& editor, const std::string& path) {
  // The path reaches the shell as $1, not as script text, so spaces or quotes in it stay literal;
  // editor is split into words and also fills $0.
  const std::string script = editor + " \"$@\"";
  const pid_t child = fork();
  if (child < 0) return 127;
  if (child == 0) {
    execl("/bin/sh", "sh", "-c", script.c_str(), editor.c_str(), path.c_str(),
          static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return 127;
  }
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  // A child ended by signal 9 answers 137.
  return 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
}

bool OnTerminal() { return isatty(0) == 1 && isatty(1) == 1; }

}  // namespace pdfcli
