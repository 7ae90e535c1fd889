#include "files/link_rule.h"

namespace pdfcli {

// Windows folders have no sticky bit, and making a link there takes a
// privilege or developer mode: there is no shared folder in which another
// user plants links, so nothing is refused.
void RefuseForbiddenLinks(const std::string&) {}

}  // namespace pdfcli
