/*
 * Finishes each entry in a fixed order: name override, duplicate test, cloak flags, read-only
 * mark, append. The duplicate test has to follow the override because it judges the final name.
 * The entries array and the name index change together, so that later entries are tested against
 * what is really listed.
 */
#include "filemgmt/settings_list_context.h"

#include "filemgmt/append_cloak_settings.h"
#include "filemgmt/list_entry_keys.h"
#include "pos/pos_number.h"
#include "pos/pos_unicode_string.h"

using KOB_T_NMT::CPOSArray;
using KOB_T_NMT::CPOSDict;
using KOB_T_NMT::CPOSNumber;
using KOB_T_NMT::CPOSUnicodeString;

SettingsListContext::SettingsListContext(const CPOSArray& nameOverrides,
                                         const CPOSDict& cloakTable)
    : entries_(CPOSArray::New()),
      nameOverrides_(nameOverrides),
      cloakTable_(cloakTable) {}

void SettingsListContext::AddEntry(CPOSDict& entry) {
  ApplyNameOverrides(entry);
  const ListedNameIndex::Name name = ListedNameIndex::NameOf(
      CPOSUnicodeString(entry.Get(kSettingsNameKey, false), false));
  if (IsDuplicate(name)) return;
  AppendCloakSettings(entry, cloakTable_);
  // A user entry keeps the value from its file attribute, unless an override has already set 1.
  if (userFolder_ == 0) entry.Put(kReadOnlyKey, CPOSNumber(1.0));

  // The name is listed exactly when its entry is: a name whose entry the
  // array did not take is forgotten again.
  listed_.Enter(name);
  try {
    const std::int32_t before = entries_.Count();
    entries_.Append(entry);
    // The count shows whether the entry was taken when Append returns without throwing.
    if (entries_.Count() != before + 1) listed_.Forget(name);
  } catch (...) {
    listed_.Forget(name);
    throw;
  }
}

void SettingsListContext::ApplyNameOverrides(CPOSDict& entry) noexcept {
  try {
    const CPOSUnicodeString settingsName(entry.Get(kSettingsNameKey, false),
                                         false);
    const std::int32_t pairs = nameOverrides_.Count();
    for (std::int32_t i = 0; i < pairs; ++i) {
      const CPOSArray pair(nameOverrides_.GetAt(i, false), false);
      const CPOSUnicodeString from(pair.GetAt(0, false), false);
      if (!settingsName.IsEqual(from)) continue;
      const CPOSUnicodeString to(pair.GetAt(1, false), false);
      entry.Put(kSettingsNameKey, to);
      entry.Put(kReadOnlyKey, CPOSNumber(1.0));
      // The new name is not looked up again: with pairs A to B and B to C, A ends as B.
      return;
    }
  } catch (...) {
    // A malformed override ends the step; what was put stays.
  }
}

bool SettingsListContext::IsDuplicate(
    const ListedNameIndex::Name& settingsName) const {
  return listed_.Contains(settingsName);
}
