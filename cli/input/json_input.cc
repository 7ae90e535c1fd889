#include "input/json_input.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>

#include "errors/command_error.h"
#include "input/settings_source.h"
#include "json/json_encoding.h"

namespace pdfcli {

JsonNode ReadJsonInput(const std::string& path, const std::string& what) {
  std::ostringstream bytes;
  if (path == kStandardInput) {
    bytes << std::cin.rdbuf();
    if (std::cin.bad()) throw Failure("cannot read standard input");
  } else {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
      throw Failure("cannot read " + what + " " + Shown(path) + ": " +
                    std::strerror(errno) + ".\nCheck the path; give - to " +
                    "read it from standard input.");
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
