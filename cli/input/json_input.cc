#include "input/json_input.h"

#include <iostream>
#include <sstream>

#include "errors/command_error.h"
#include "files/native_path.h"
#include "files/path_access.h"
#include "input/settings_source.h"

namespace pdfcli {

namespace {

// Calls read with the stream of the document at path.
template <typename Read>
auto WithInput(const std::string& path, const std::string& what,
               const Read& read) {
  if (path == kStandardInput) {
    auto answer = read(std::cin);
    if (std::cin.bad()) throw Failure("cannot read standard input");
    return answer;
  }
  {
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
    return read(in);
  }
}

}  // namespace

JsonNode ReadJsonInput(const std::string& path, const std::string& what) {
  const std::string text = WithInput(path, what, [](std::istream& in) {
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return std::move(bytes).str();
  });
  try {
    return ReadJson(text);
  } catch (const JsonInputError& error) {
    throw Failure(what + " " + Shown(path) + " " + error.what() + ".");
  }
}

JsonSettings ReadJsonSettingsInput(const HostApi& host, const std::string& path,
                                   const std::string& what) {
  return WithInput(path, what, [&](std::istream& in) {
    try {
      return ReadJsonSettings(host, in);
    } catch (const JsonInputError& error) {
      throw Failure(what + " " + Shown(path) + " " + error.what() + ".");
    }
  });
}

}  // namespace pdfcli
