// ListedNameIndex: the settings names already in a settings list, so that
// the duplicate test of each new entry costs one lookup instead of a
// comparison with every entry before it. A name is the exact sequence of
// UTF-16 units the host gives for an entry's final "SettingsName" (after
// any override): letter case counts and nothing is normalised, as the
// duplicate test compares.
//
// The index must hold exactly the names of the entries in the list: the
// caller enters a name together with appending its entry and forgets it
// again when the append fails.
//
// Ownership: the index's memory comes from the broker.
// Failure: NameOf and Enter raise std::bad_alloc ("bad allocation") when
// memory runs out, leaving the index as it was; Contains and Forget never
// fail. Threads: belongs to the one list build that made it.
#ifndef PDFSETTINGS_FILEMGMT_LISTED_NAME_INDEX_H
#define PDFSETTINGS_FILEMGMT_LISTED_NAME_INDEX_H

#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>

#include "binding/broker_allocator.h"
#include "pos/pos_unicode_string.h"

class ListedNameIndex {
 public:
  using Name = std::basic_string<char16_t, std::char_traits<char16_t>,
                                 KOB_T_NMT::BrokerAllocator<char16_t>>;

  // The units of a host Unicode string up to its first zero unit.
  static Name NameOf(const KOB_T_NMT::CPOSUnicodeString& settingsName);

  bool Contains(const Name& name) const;
  void Enter(const Name& name);
  void Forget(const Name& name) noexcept;

 private:
  struct Hash {
    std::size_t operator()(const Name& name) const noexcept {
      return std::hash<std::u16string_view>()(
          std::u16string_view(name.data(), name.size()));
    }
  };

  std::unordered_set<Name, Hash, std::equal_to<Name>,
                     KOB_T_NMT::BrokerAllocator<Name>>
      names_;
};

#endif  // PDFSETTINGS_FILEMGMT_LISTED_NAME_INDEX_H
