#include "input/json_input.h"

#include <iostream>

#include "errors/command_error.h"
#include "files/path_access.h"
#include "files/size_limit.h"
#include "input/settings_source.h"
#include "json/json_encoding.h"

namespace pdfcli {

JsonNode ReadJsonInput(const std::string& path, const std::string& what) {
  constexpr const char* kKind = "a JSON document";
  std::string bytes;
  if (path == kStandardInput) {
    bytes = ReadLimited(std::cin, what + " on standard input", kKind);
  } else if (!ReadLimitedFile(path, what + " " + Shown(path), kKind, &bytes)) {
    const PathLook look = LookAt(path);
    const std::string reason = look.kind == PathKind::kNone ? look.problem
                               : look.kind == PathKind::kFolder
                                   ? "it is a folder, not a file"
                                   : OpenProblem(path, false);
    throw Failure("cannot read " + what + " " + Shown(path) + ": " +
                  (reason.empty() ? "the file could not be opened" : reason) +
                  ".\nCheck the path; give - to read it from standard input.");
  }
  try {
    return ReadJson(JsonUtf8Text(bytes));
  } catch (const JsonInputError& error) {
    throw Failure(what + " " + Shown(path) + " " + error.what() + ".");
  }
}

}  // namespace pdfcli
