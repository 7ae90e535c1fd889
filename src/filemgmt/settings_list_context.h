// SettingsListContext: the working state of one settings list build: the
// entries so far, whether the user folder (rather than the admin folder) is
// being walked, the application's name overrides, the cloak table, and the
// index of the names listed.
//
// AddEntry finishes one file's entry and appends it unless it is a
// duplicate: the name overrides are applied (the first pair whose first
// text equals "SettingsName" gives the new name and "ReadOnly" 1); an entry
// whose final "SettingsName" is already listed, by its exact UTF-16 units,
// is dropped, so the admin folder wins over the user folder and an override
// can hide a user's file; the cloak flags are attached; an entry of the
// admin folder gets "ReadOnly" 1.
//
// Ownership: holds one reference to each of its arrays and the table; the
// entries that go into the list are shared with it.
// Failure: ApplyNameOverrides never throws (a malformed pair ends it
// quietly, keeping what was put). AddEntry raises what reading
// "SettingsName" or entering the name raises; the entry is then not listed.
// Threads: belongs to the one list build that made it.
#ifndef PDFSETTINGS_FILEMGMT_SETTINGS_LIST_CONTEXT_H
#define PDFSETTINGS_FILEMGMT_SETTINGS_LIST_CONTEXT_H

#include <cstdint>

#include "filemgmt/listed_name_index.h"
#include "pos/pos_array.h"
#include "pos/pos_dict.h"

class SettingsListContext {
 public:
  // Makes a new, empty entries array; starts in the admin folder.
  SettingsListContext(const KOB_T_NMT::CPOSArray& nameOverrides,
                      const KOB_T_NMT::CPOSDict& cloakTable);

  // The walk has reached the user folder.
  void EnterUserFolder() noexcept { userFolder_ = 1; }

  void AddEntry(KOB_T_NMT::CPOSDict& entry);
  void ApplyNameOverrides(KOB_T_NMT::CPOSDict& entry) noexcept;
  bool IsDuplicate(const ListedNameIndex::Name& settingsName) const;

  const KOB_T_NMT::CPOSArray& Entries() const noexcept { return entries_; }

 private:
  KOB_T_NMT::CPOSArray entries_;
  std::int32_t userFolder_ = 0;
  KOB_T_NMT::CPOSArray nameOverrides_;
  KOB_T_NMT::CPOSDict cloakTable_;
  ListedNameIndex listed_;
};

#endif  // PDFSETTINGS_FILEMGMT_SETTINGS_LIST_CONTEXT_H
