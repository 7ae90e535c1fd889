#include "config/entry_origin.h"

#include "files/path_separator.h"

namespace pdfcli {
namespace {

// Whether path lies in folder or in a folder below it, as the list composes
// its paths: the folder, one separator unless it ends in one, the rest (so
// an empty folder name, a value of a byte-order mark alone, lists from the
// root).
bool IsInside(std::string_view folder, std::string_view path) {
  // An empty folder name (a value of a byte-order mark alone) lists from
  // the root, as the component joins it.
  const std::string base = WithSeparator(std::string(folder));
  return path.size() > base.size() && path.starts_with(base);
}

}  // namespace

std::string EntryOrigin(const Configuration& config, std::string_view path) {
  if (IsInside(config.adminFolder.path, path)) return "admin";
  if (IsInside(config.userFolder.path, path)) return "user";
  return "";
}

}  // namespace pdfcli
