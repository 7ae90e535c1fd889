#include "files/write_mode.h"

#include "files/link_rule.h"
#include "files/size_limit.h"

namespace pdfcli {

void CheckBeforeDryRun(const std::string& file, const std::string& target) {
  RefuseForbiddenLinks(file);
  if (target != file) RefuseForbiddenLinks(target);
  RefuseOversizedFile(file);
}

}  // namespace pdfcli
