/*
 * Checks whether a key or name would read back as itself and words the reason when it would not,
 * as a phrase a caller can put after the name; the first problem found is the one reported.
 */
#include "joboptions/joboptions_syntax.h"

#include <cstdio>

namespace pdfcli {
namespace {

std::string Shown(char byte) {
  if (byte > ' ' && byte < 0x7F) return std::string("'") + byte + "'";
  char text[8];
  // Going through unsigned char keeps a byte of 0x80 or more from being sign-extended into eight
  // digits.
  std::snprintf(text, sizeof text, "0x%02X",
                static_cast<unsigned>(static_cast<unsigned char>(byte)));
  return text;
}

}  // namespace

std::string NameProblem(std::string_view name) {
  if (name.empty()) return "is empty";
  if (name.size() > kMaxNameBytes) {
    return "is " + std::to_string(name.size()) + " bytes long, more than " +
           std::to_string(kMaxNameBytes);
  }
  for (char byte : name) {
    if (IsNameDelimiter(byte)) return "contains the delimiter " + Shown(byte);
  }
  return {};
}

std::string KeyProblem(std::string_view key, bool topLevel) {
  std::string problem = NameProblem(key);
  if (problem.empty() && topLevel && key == kTailKey) {
    problem =
        "is KalderData, the stored text after the settings, not a setting";
  }
  return problem;
}

}  // namespace pdfcli
