#include "input/json_input.h"

#include <iostream>
#include <sstream>

#include "errors/command_error.h"
#include "files/native_path.h"
#include "files/path_access.h"
#include "input/settings_source.h"
#include "json/json_encoding.h"

namespace pdfcli {

JsonNode ReadJsonInput(const std::string& path, const std::string& what) {
  std::ostringstream bytes;
  if (path == kStandardInput) {
    bytes << std::cin.rdbuf();
    if (std::cin.bad()) throw Failure("cannot read standard input");
  } else {
    std::ifstream in = OpenToRead(path);
    if (!in) {
      const PathLook look = LookAt(path);
      const std::string reason = look.kind == PathKind::kNone ? look.problem
                                 : look.kind == PathKind::kFolder
                                     ? "it is a folder, not a file"
                                     : OpenProblem(path, false);
      throw Failure(
          "cannot read " + what + " " + Shown(path) + ": " +
          (reason.empty() ? "the file could not be opened" : reason) +
          ".\nCheck the path; give - to read it from standard input.");
    }
    bytes << in.rdbuf();
  }
  try {
    return ReadJson(JsonUtf8Text(bytes.str()));
  } catch (const JsonInputError& error) {
    throw Failure(what + " " + Shown(path) + " " + error.what() + ".");
  }
}

}  // namespace pdfcli
