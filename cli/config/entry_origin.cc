#include "config/entry_origin.h"

namespace pdfcli {
namespace {

#if defined(_WIN32)
constexpr char kSeparator = '\\';
#else
constexpr char kSeparator = '/';
#endif

// Whether path lies in folder or in a folder below it, as the list composes
// its paths: the folder, one separator unless it ends in one, the rest (so
// an empty folder name, a value of a byte-order mark alone, lists from the
// root).
bool IsInside(std::string_view folder, std::string_view path) {
  std::string base(folder);
  if (base.empty() || base.back() != kSeparator) base.push_back(kSeparator);
  return path.size() > base.size() && path.starts_with(base);
}

}  // namespace

std::string EntryOrigin(const Configuration& config, std::string_view path) {
  if (IsInside(config.adminFolder.path, path)) return "admin";
  if (IsInside(config.userFolder.path, path)) return "user";
  return "";
}

}  // namespace pdfcli
