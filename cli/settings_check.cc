/*
 * Asks the component to validate open settings and gathers its failures, adding the top-level keys
 * unknown to the schema when the caller gives the schema's keys.
 */
#include "settings_check.h"

namespace pdfcli {

std::vector<SettingsFailure> FailuresOfSettings(Session& session,
                                                KOBContainer settings) {
  const ContainerRef failures = session.settings().IsPDFSettingsValid(settings);
  return FailuresOf(session.host(), failures.get());
}

ValidationResult CheckSettings(Session& session, KOBContainer settings,
                               const SchemaKeys* keys) {
  ValidationResult result;
  result.failures = FailuresOfSettings(session, settings);
  if (keys != nullptr) {
    // Assigned without AddUnknownKey, so suggestions stays empty and PrintValidation names these
    // keys alone.
    result.unknownKeys = keys->UnknownIn(
        session.host(), session.settings().GetSettings(settings));
  }
  return result;
}

}  // namespace pdfcli
