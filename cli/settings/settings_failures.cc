/*
 * Turns the component's array of failures into SettingsFailure values, TextUnder reading the two
 * strings of each element. An answer that is no array gives an empty list.
 */
#include "settings/settings_failures.h"

#include "component/pos_values.h"

namespace pdfcli {
namespace {

std::string TextUnder(const HostApi& host, POSObject entry, const char* key) {
  if (KindOf(host, entry) != PosKind::kDict) return {};
  const POSObject value = ValueOf(host, entry, key);
  // Only a string is read as text; a value of another kind counts as empty and is not converted.
  return KindOf(host, value) == PosKind::kString ? StringOf(host, value)
                                                 : std::string();
}

}  // namespace

std::vector<SettingsFailure> FailuresOf(const HostApi& host,
                                        POSObject failures) {
  std::vector<SettingsFailure> read;
  if (KindOf(host, failures) != PosKind::kArray) return read;
  const int32_t count = CountOf(host, failures);
  for (int32_t i = 0; i < count; ++i) {
    const POSObject entry = ElementOf(host, failures, i);
    read.push_back(
        {TextUnder(host, entry, "Key"), TextUnder(host, entry, "ErrorMsg")});
  }
  return read;
}

}  // namespace pdfcli
