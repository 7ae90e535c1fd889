#include "edit/opened_file.h"

namespace pdfcli {

bool OpenedFile::Replace(const std::function<void()>& write, bool overwrite) {
  if (!overwrite && !StillTheOneOpened()) return false;
  write();
  Refresh();
  return true;
}

}  // namespace pdfcli
