// Texts of the registry editor's export format for the tests that write
// registry files (or, on Windows, registry scenes). Header-only.
#ifndef PDFSETTINGS_TESTS_SUPPORT_REG_TEXT_H
#define PDFSETTINGS_TESTS_SUPPORT_REG_TEXT_H

#include <string>

// "text" as a .reg string, with \ and " escaped.
inline std::string RegString(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '\\' || c == '"') out += '\\';
    out += c;
  }
  return out + "\"";
}

#endif  // PDFSETTINGS_TESTS_SUPPORT_REG_TEXT_H
