/*
 * Merges into a clone and moves it over the current settings as the last step, so an earlier
 * exception or validation failure changes nothing.
 */
#include "settings/set_settings.h"

#include <utility>

#include "pos/pos_dict_iterator.h"
#include "settings/validate_settings.h"

namespace PDFSettingsImpl {

using KOB_T_NMT::CPOSArray;
using KOB_T_NMT::CPOSDict;

CPOSArray SetSettings(CPOSDict& current, const CPOSDict& newSettings,
                      const char* schemaText) {
  CPOSDict merged(current.Clone(), false);
  KOB_T_NMT::CPOSDictIterator it(newSettings);
  for (it.Begin(); !it.IsDone(); it.Next()) {
    const char* key = it.CurKey();
    // Replaces whole top-level entries: {A:1, B:2} with {B:3} gives {A:1, B:3}, while a nested
    // dictionary is not merged key by key.
    merged.Put(key, newSettings.Get(key, false));
  }
  CPOSArray failures = ValidateSettings(merged, schemaText);
  if (failures.Count() == 0) current = std::move(merged);
  return failures;
}

}  // namespace PDFSettingsImpl
