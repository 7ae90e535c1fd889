/*
 * Quotes a path for messages; only the exact text "-" becomes "standard input", so "./-" is
 * quoted.
 */
#include "files/shown_path.h"

#include "text/shown_text.h"

namespace pdfcli {

std::string Shown(std::string_view path) {
  if (path == kStandardInput) return "standard input";
  return "'" + Printable(path) + "'";
}

}  // namespace pdfcli
