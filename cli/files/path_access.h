// What the system says of a path before the program or the component opens
// it: whether something is there and what, and why it could not be opened
// for reading or writing, in the system's words (text/system_error.h). The
// path goes to the system through NativePath (files/native_path.h).
//
// These answer questions for messages and checks; they open nothing that
// stays open, and a later open may still fail (the caller reports that).
// Threads: any.
#ifndef PDFSETTINGS_CLI_FILES_PATH_ACCESS_H
#define PDFSETTINGS_CLI_FILES_PATH_ACCESS_H

#include <string>

namespace pdfcli {

enum class PathKind { kNone, kFile, kFolder, kOther };

struct PathLook {
  PathKind kind = PathKind::kNone;
  std::string problem;  // why nothing could be looked at, for kNone
};

// What is at path, links followed.
PathLook LookAt(const std::string& path);

// Why the file at path cannot be opened for reading (or for replacing, when
// writing); empty when the system finds nothing wrong.
std::string OpenProblem(const std::string& path, bool writing);

// Why no file can be made in folder; empty when the system finds nothing
// wrong.
std::string FolderWriteProblem(const std::string& folder);

}  // namespace pdfcli

#endif  // PDFSETTINGS_CLI_FILES_PATH_ACCESS_H
