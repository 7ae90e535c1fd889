/*
 * Asks the system about a path and hands back its reason as text when it refuses; nothing is
 * opened.
 */
#include "files/path_access.h"

#include <sys/stat.h>
#include <unistd.h>

#include "files/native_path.h"
#include "text/system_error.h"

namespace pdfcli {

PathLook LookAt(const std::string& path) {
  struct stat status {};
  // stat follows links, so a link that leads nowhere answers kNone with the reason.
  if (stat(NativePath(path).c_str(), &status) != 0) {
    return {PathKind::kNone, SystemErrorText(LastSystemError())};
  }
  if (S_ISDIR(status.st_mode)) return {PathKind::kFolder, {}};
  if (S_ISREG(status.st_mode)) return {PathKind::kFile, {}};
  return {PathKind::kOther, {}};
}

std::string OpenProblem(const std::string& path, bool writing) {
  if (access(NativePath(path).c_str(), writing ? W_OK : R_OK) != 0) {
    return SystemErrorText(LastSystemError());
  }
  return {};
}

std::string FolderWriteProblem(const std::string& folder) {
  // Making an entry in a folder takes search permission as well as write.
  if (access(NativePath(folder).c_str(), W_OK | X_OK) != 0) {
    return SystemErrorText(LastSystemError());
  }
  return {};
}

}  // namespace pdfcli
