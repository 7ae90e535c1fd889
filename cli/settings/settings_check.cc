/*
 * Validates an open settings object and gathers what is found in one ValidationResult.
 * CheckSettings takes the failures first, then has them reworded from the schema and the values in
 * the settings, and last adds the unknown keys, so all three steps look at the same settings
 * object.
 */
#include "settings/settings_check.h"

#include <algorithm>

#include "component/host_refs.h"
#include "component/pos_values.h"

namespace pdfcli {

std::vector<SettingsFailure> FailuresOfSettings(Session& session,
                                                KOBContainer settings) {
  const ContainerRef failures = session.settings().IsPDFSettingsValid(settings);
  return FailuresOf(session.host(), failures.get());
}

std::vector<ShownFailure> ShownFailures(
    Session& session, const std::string& schemaText, POSObject settings,
    const std::vector<SettingsFailure>& failures) {
  std::vector<ShownFailure> shown;
  // Without failures there is nothing to reword, so the schema text is not parsed at all.
  if (failures.empty()) return shown;
  const HostApi& host = session.host();
  const char* message = nullptr;
  const POSObject made =
      host.statics.CreateFromText(schemaText.c_str(), &message);
  // A schema text that gives no object, or one that is no dictionary, leaves the list empty;
  // CheckSettings still returns the failures themselves.
  if (made == nullptr) return shown;
  const ContainerRef schema = ContainerRef::Retain(host, made);
  if (KindOf(host, schema.get()) != PosKind::kDict) return shown;
  const FailureWords words(host, schema.get(), settings);
  for (const SettingsFailure& failure : failures) {
    shown.push_back(words.Show(failure));
  }
  return shown;
}

ValidationResult CheckSettings(Session& session, KOBContainer settings,
                               const SchemaKeys* keys,
                               const std::string& schemaText) {
  ValidationResult result;
  result.failures = FailuresOfSettings(session, settings);
  result.shown =
      ShownFailures(session, schemaText,
                    session.settings().GetSettings(settings), result.failures);
  if (keys != nullptr) {
    for (const std::string& key : keys->UnknownIn(
             session.host(), session.settings().GetSettings(settings))) {
      result.AddUnknownKey(key, *keys);
    }
  }
  return result;
}

}  // namespace pdfcli
