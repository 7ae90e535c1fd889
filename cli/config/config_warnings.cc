/*
 * Passes a configuration's warnings on to the user, either as lines on a stream or as the added
 * detail of a thrown failure.
 */
#include "config/config_warnings.h"

#include <string>

namespace pdfcli {

void WarnAboutConfiguration(const Configuration& config, std::ostream& err) {
  if (config.warnings.empty()) return;
  for (const ConfigWarning& warning : config.warnings) {
    err << "pdfsettings: warning: " << warning.Text() << "\n";
  }
  err << "pdfsettings: run 'pdfsettings config' to see the configuration\n";
}

void ThrowFolderFailure(const char* procedure,
                        std::vector<std::string> reports) {
  std::string message = std::string(procedure) + " failed";
  // Just the last report is quoted; without reports the message stays "PROCEDURE failed".
  if (!reports.empty()) message += ": " + reports.back();
  for (const ConfigWarning& warning : ReadConfiguration().warnings) {
    message += "\n" + warning.Text();
  }
  throw Failure(message);
}

}  // namespace pdfcli
