/*
 * Builds the message form of a path, testing for standard input before quoting.
 */
#include "files/shown_path.h"

#include "values/utf8.h"

namespace pdfcli {

std::string Shown(std::string_view path) {
  if (path == kStandardInput) return "standard input";
  return "'" + WithReplacements(path) + "'";
}

}  // namespace pdfcli
