/*
 * Passes on just the path from each xdgbase lookup.
 */
#include "platform/posix/config_dirs.h"

#include "xdgbase/config_bases.h"

namespace platform::posix {

std::optional<std::string> UserConfigBase() {
  return xdgbase::UserConfigBase().path;
}

// Dereferenced unchecked, relying on the /etc/xdg fallback.
std::string MachineConfigBase() { return *xdgbase::MachineConfigBase().path; }

}  // namespace platform::posix
