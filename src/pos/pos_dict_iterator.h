// CPOSDictIterator: a walk over the entries of a host POS dictionary, each
// visited once, in the host's order.
//
//   CPOSDictIterator it(dict);
//   for (it.Begin(); !it.IsDone(); it.Next()) use(it.CurKey());
//
// Begin must be called before the first IsDone or CurKey; it also starts
// the walk again.
//
// Ownership: holds one reference to the host's iterator object, given back
// when destroyed; the dictionary must stay alive during the walk. Not copyable;
// moving hands the reference over. The class keeps a class-wide pointer to the
// POSDictIteratorInterface table, set from its accessor when an iterator is
// made.
//
// Failure: an iterator the host will not make, or a missing interface,
// raises the CKOBError "invalid container".
// Threads: unsynchronised; the dictionary must not change during the walk.
#ifndef PDFSETTINGS_POS_POS_DICT_ITERATOR_H
#define PDFSETTINGS_POS_POS_DICT_ITERATOR_H

#include "binding/interface_tables.h"
#include "pdfsettings/kob_abi.h"
#include "pos/pos_dict.h"

namespace KOB_T_NMT {

class CPOSDictIterator {
 public:
  explicit CPOSDictIterator(const CPOSDict& dict);

  CPOSDictIterator(CPOSDictIterator&& other) noexcept;
  CPOSDictIterator& operator=(CPOSDictIterator&& other) noexcept;
  CPOSDictIterator(const CPOSDictIterator&) = delete;
  CPOSDictIterator& operator=(const CPOSDictIterator&) = delete;
  ~CPOSDictIterator();

  void Begin();
  void Next();
  // True after the last entry.
  bool IsDone() const;
  // The current key, valid while the iterator stands on that entry.
  const char* CurKey() const;

 private:
  static const POSDictIteratorTable& Table();
  inline static const POSDictIteratorTable* table_ = nullptr;

  POSDictIterator handle_ = nullptr;
};

}  // namespace KOB_T_NMT

#endif  // PDFSETTINGS_POS_POS_DICT_ITERATOR_H
