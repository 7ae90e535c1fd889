/*
 * Runs read, change and write through one LockedRewrite, so the change is applied to settings read
 * under its locks. A false answer from change leaves before the write step.
 */
#include "settings_rewrite.h"

#include "files/locked_rewrite.h"
#include "settings_source.h"

namespace pdfcli {

bool RewriteSettings(Session& session, const std::string& file,
                     const std::string& target, const std::string& schema,
                     const std::function<bool(const ContainerRef&)>& change) {
  LockedRewrite rewrite(file, target);
  const ContainerRef settings =
      rewrite.Read([&] { return OpenSettings(session, file, schema); });
  if (!change(settings)) return false;
  rewrite.Write([&] { WriteSettings(session, settings, target); });
  return true;
}

void WriteSettings(Session& session, const ContainerRef& settings,
                   const std::string& target) {
  // Write can fail in two ways, by throwing ProcedureFailure or by returning an error; both end as
  // a Failure worded by WriteFailure.
  ErrorRef error;
  try {
    error = session.settings().Write(settings.get(), target);
  } catch (const ProcedureFailure& failure) {
    throw Failure(WriteFailure(target, failure.what()));
  }
  if (error) throw Failure(WriteFailure(target, error.Message()));
}

}  // namespace pdfcli
