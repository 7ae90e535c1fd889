#include "settings/settings_rewrite.h"

#include <filesystem>
#include <system_error>

#include "files/safe_write.h"
#include "input/settings_source.h"

namespace pdfcli {

bool RewriteSettings(Session& session, const std::string& file,
                     const std::string& target, const std::string& schema,
                     const std::function<bool(const ContainerRef&)>& change) {
  SafeWrite write(target, SafeWrite::Mode::kReplace, file);
  write.Lock();
  const ContainerRef settings =
      write.Read([&] { return OpenSettings(session, file, schema); });
  if (!change(settings)) return false;
  write.WriteOrRefuse([&](const std::string& path) {
    WriteSettings(session, settings, path, target);
  });
  return true;
}

void WriteSettings(Session& session, const ContainerRef& settings,
                   const std::string& path, const std::string& target) {
#if defined(_WIN32)
  // Windows refuses to replace a file with the read-only attribute for
  // every user, but Wine run as root does not; checked here, so that the
  // attribute refuses the change on both.
  namespace fs = std::filesystem;
  std::error_code ignored;
  const fs::file_status status = fs::status(
      fs::path(std::u8string(target.begin(), target.end())), ignored);
  if (fs::is_regular_file(status) &&
      (status.permissions() & fs::perms::owner_write) == fs::perms::none) {
    throw Failure("cannot write the settings file " + Shown(target) +
                  ": it has the read-only attribute.\nNothing was "
                  "written; clear the attribute (attrib -r) to change it.");
  }
#endif
  ErrorRef error;
  try {
    error = session.settings().Write(settings.get(), path);
  } catch (const ProcedureFailure& failure) {
    throw Failure(
        WriteFailure(session, settings.get(), path, failure.what(), target));
  }
  if (error)
    throw Failure(
        WriteFailure(session, settings.get(), path, error.Message(), target));
}

}  // namespace pdfcli
