#include "files/write_mode.h"

#include "files/held_folder.h"
#include "files/size_limit.h"

namespace pdfcli {

void CheckBeforeDryRun(const std::string& file, const std::string& target) {
  // Step 1 of the write path (files/safe_write.h), the link rule applied
  // level by level; nothing is locked.
  const HeldFolder read(file);
  if (target != file) const HeldFolder written(target);
  RefuseOversizedFile(file);
}

}  // namespace pdfcli
