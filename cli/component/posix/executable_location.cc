#include "component/executable_location.h"

#include <system_error>

namespace pdfcli {

const char kComponentFileName[] = "libpdfsettings.so";

std::filesystem::path ExecutableFolder() {
  std::error_code error;
  std::filesystem::path self =
      std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return {};
  return self.parent_path();
}

}  // namespace pdfcli
