#include "files/absolute_path.h"

namespace pdfcli {
namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

bool IsLetter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

}  // namespace

bool IsAbsoluteWindowsPath(std::string_view path) {
  if (path.size() >= 3 && IsLetter(path[0]) && path[1] == ':' &&
      IsSeparator(path[2])) {
    return true;
  }
  if (path.size() < 3 || !IsSeparator(path[0]) || !IsSeparator(path[1])) {
    return false;
  }
  // \\?\... and \\.\...: the system's own syntax, taken as it is.
  if ((path[2] == '?' || path[2] == '.') && path.size() > 4 &&
      IsSeparator(path[3])) {
    return true;
  }
  // \\server\share: a server name and a share name, both not empty.
  const std::string_view rest = path.substr(2);
  const std::size_t split = rest.find_first_of("\\/");
  if (split == 0 || split == std::string_view::npos) return false;
  const std::string_view share = rest.substr(split + 1);
  return !share.empty() && !IsSeparator(share[0]);
}

bool IsAbsolutePath(std::string_view path) {
#if defined(_WIN32)
  return IsAbsoluteWindowsPath(path);
#else
  return !path.empty() && path[0] == '/';
#endif
}

}  // namespace pdfcli
