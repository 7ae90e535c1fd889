// The folder that a file-touching fuzz target may use, and the proof that it
// cannot reach anything else: fuzzed paths and registry folders could
// otherwise replace or create files anywhere, and CI runs as root.
//
// fuzz/unprivileged.sh makes a fresh folder owned by an unprivileged user,
// points HOME, the XDG variables and the registry variables into it, names
// its work folder in PDFSETTINGS_FUZZ_SANDBOX and runs the target as that
// user. Sandbox() refuses, by aborting, to hand out a folder unless all of
// that holds: not root, the work folder absolute, existing and owned by the
// running user, and every one of those variables inside the sandbox's root.
// It then gives the process folders of its own, so that the processes of a
// campaign (-fork, -jobs) never share a file: a work folder below the work
// folder, and HOME, the XDG variables, TMPDIR and the registry variables
// pointed into "process-PID" below the root.
//
// Threads: one. Failure: aborts with the reason (fuzzing::Fail).
#ifndef PDFSETTINGS_FUZZ_SANDBOX_H
#define PDFSETTINGS_FUZZ_SANDBOX_H

#include <string>

namespace fuzzing {

// This process's own folder inside the work folder, made and checked on the
// first call (which also points the confined variables at this process's own
// folders); absolute, no trailing "/".
const std::string& Sandbox();

// Removes everything inside the work folder, keeping the folder.
void EmptySandbox();

// Makes the work folder the current folder for its lifetime, so that a
// relative path names a file inside it.
class InSandbox {
 public:
  InSandbox();
  InSandbox(const InSandbox&) = delete;
  InSandbox& operator=(const InSandbox&) = delete;
  ~InSandbox();

 private:
  int previous_;
};

}  // namespace fuzzing

#endif  // PDFSETTINGS_FUZZ_SANDBOX_H
