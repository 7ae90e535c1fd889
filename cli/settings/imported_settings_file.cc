#include "settings/imported_settings_file.h"

#include <filesystem>
#include <system_error>

#include "errors/command_error.h"
#include "files/safe_write.h"
#include "files/shown_path.h"
#include "settings/settings_rewrite.h"

namespace pdfcli {
namespace {

[[noreturn]] void RefuseExisting(const std::string& out) {
  throw Failure(Shown(out) +
                " exists; give --force to replace it, or another OUT.");
}

}  // namespace

bool PathExists(const std::string& path) {
  std::error_code error;
  return std::filesystem::symlink_status(path, error).type() !=
         std::filesystem::file_type::not_found;
}

void WriteImportedSettings(Session& session, const ContainerRef& settings,
                           const std::string& out, bool replace) {
  SafeWrite write(
      out, replace ? SafeWrite::Mode::kReplace : SafeWrite::Mode::kCreate);
  if (!write.Lock()) RefuseExisting(out);
  const bool written = write.Write([&](const std::string& path) {
    WriteSettings(session, settings, path, out);
  });
  if (written) return;
  if (!replace) RefuseExisting(out);
  write.RefuseChanged();
}

}  // namespace pdfcli
