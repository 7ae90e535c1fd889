// SetAsideEntry: takes one entry out of a dictionary for as long as it
// lives and puts the same value back under the same key when it goes,
// whichever way its scope is left, exceptions included.
//
// The writer uses it to keep the "KalderData" tail out of the settings
// dictionary while it writes the entries, so that the caller's dictionary
// comes back complete from every write, failed ones too.
//
// Ownership: holds a reference to the value and the key atom from before
// the entry leaves, so that putting it back makes nothing and cannot fail
// for lack of memory. The dictionary must outlive it. Not copyable.
// Failure: the constructor raises std::bad_alloc ("bad allocation") when the
// key atom cannot be made, and the CKOBError "invalid container" without a
// dictionary interface; in both cases the entry stays where it was.
// Threads: nobody else may use the dictionary meanwhile.
#ifndef PDFSETTINGS_JOBOPTIONS_SET_ASIDE_ENTRY_H
#define PDFSETTINGS_JOBOPTIONS_SET_ASIDE_ENTRY_H

#include "binding/interface_tables.h"
#include "binding/string_atom.h"
#include "pos/pos_dict.h"
#include "pos/pos_object.h"

namespace joboptions {

class SetAsideEntry {
 public:
  // value: the dictionary's value under key, which it will get back.
  SetAsideEntry(const KOB_T_NMT::CPOSDict& dict, const char* key,
                const KOB_T_NMT::CPOSObject& value);
  SetAsideEntry(const SetAsideEntry&) = delete;
  SetAsideEntry& operator=(const SetAsideEntry&) = delete;
  ~SetAsideEntry();

 private:
  const KOB_T_NMT::CPOSDict& dict_;
  KOB_T_NMT::CKOBStringAtom key_;
  KOB_T_NMT::CPOSObject value_;
  const KOB_T_NMT::POSDictTable* table_;
};

}  // namespace joboptions

#endif  // PDFSETTINGS_JOBOPTIONS_SET_ASIDE_ENTRY_H
