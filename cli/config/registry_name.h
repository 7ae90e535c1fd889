// How the registry compares the names of its keys and values: without
// regard to the case of ASCII letters, byte for byte otherwise. Used by the
// configuration's reading and by the registry file view alike.
//
// Threads: pure functions.
#ifndef PDFSETTINGS_CLI_CONFIG_REGISTRY_NAME_H
#define PDFSETTINGS_CLI_CONFIG_REGISTRY_NAME_H

#include <string>
#include <string_view>

namespace pdfcli {

constexpr char AsciiUpper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

constexpr bool SameRegistryName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (AsciiUpper(a[i]) != AsciiUpper(b[i])) return false;
  }
  return true;
}

// The name with its ASCII letters in upper case: names the same for
// SameRegistryName have the same folded form, to index them by.
inline std::string FoldedRegistryName(std::string_view name) {
  std::string folded(name);
  for (char& c : folded) c = AsciiUpper(c);
  return folded;
}

}  // namespace pdfcli

#endif  // PDFSETTINGS_CLI_CONFIG_REGISTRY_NAME_H
