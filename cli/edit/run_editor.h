// The user's editor for `pdfsettings edit`: $VISUAL, else $EDITOR, else vi
// (notepad on Windows), run as git runs it: through `sh -c 'EDITOR "$@"'`
// on POSIX, so that an editor given with arguments ("emacs -nw") works; on
// Windows through the command interpreter. The editor inherits the
// program's terminal and waits there.
//
// Failure: RunEditor answers the editor's exit status; an editor that
// cannot be started or ends by a signal answers a status other than 0, and
// the message says why on standard error (the shell's own message).
// Threads: main thread only (it waits for the child).
#ifndef PDFSETTINGS_CLI_EDIT_RUN_EDITOR_H
#define PDFSETTINGS_CLI_EDIT_RUN_EDITOR_H

#include <string>

namespace pdfcli {

// The editor command line as the environment gives it.
std::string EditorCommand();

// Runs editor on the file at path; its exit status.
int RunEditor(const std::string& editor, const std::string& path);

// Whether standard input and output are a terminal a person answers on.
bool OnTerminal();

}  // namespace pdfcli

#endif  // PDFSETTINGS_CLI_EDIT_RUN_EDITOR_H
