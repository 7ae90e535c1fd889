// The POS dictionary iterator: walks a dictionary's entries in order. The
// procedures of POSDictIteratorInterface.
//
// An iterator holds a reference to its dictionary. Begin starts over the
// entries present at that moment, each visited once; a new iterator stands
// at its dictionary's beginning already. Entries put after Begin are not
// visited, entries removed before the iterator reaches them are skipped, and
// when the dictionary closes up its holes (pos_dict.h) the walk ends early:
// a dictionary changing under an iterator never makes it unsafe. CurKey's
// text is valid while the iterator stands on that entry.
//
// Every procedure accepts a null or foreign handle: IsDone answers non-zero,
// CurKey null, the others do nothing. NewPOSDictIterator makes nothing for a
// handle that is no dictionary. Ownership and failure as for every POS
// object (pos_object.h).
#ifndef PDFSETTINGS_HOST_POS_DICT_ITERATOR_H
#define PDFSETTINGS_HOST_POS_DICT_ITERATOR_H

#include <cstddef>
#include <cstdint>

#include "object_model.h"
#include "pos_dict.h"

namespace pdfhost::internal {

class PosDictIterator {
 public:
  PosDictIterator() = default;
  PosDictIterator(const PosDictIterator&) = delete;
  PosDictIterator& operator=(const PosDictIterator&) = delete;
  ~PosDictIterator();

  // Takes a reference to `dict` and begins.
  void Attach(POSObject dict);
  void Begin();
  void Next();
  bool IsDone() { return Current() == nullptr; }
  const char* CurKey();

 private:
  // The entry the iterator stands on, after stepping over holes; null when
  // done.
  const PosDict::Entry* Current();

  POSObject dict_ = nullptr;
  std::size_t position_ = 0;
  std::size_t end_ = 0;
  std::uint64_t generation_ = 0;
};

// The type, defined at its first use; then read without a guard, since
// every POS call asks for it.
const ContainerType* DefinePosDictIteratorType();
inline constinit const ContainerType* gPosDictIteratorType = nullptr;
inline const ContainerType* PosDictIteratorType() {
  return gPosDictIteratorType != nullptr ? gPosDictIteratorType
                                         : DefinePosDictIteratorType();
}

namespace pos_dict_iterator {
POSDictIterator NewPOSDictIterator(POSObject dict);
void Begin(POSDictIterator iterator);
void Next(POSDictIterator iterator);
int32_t IsDone(POSDictIterator iterator);
const char* CurKey(POSDictIterator iterator);
}  // namespace pos_dict_iterator

}  // namespace pdfhost::internal

#endif  // PDFSETTINGS_HOST_POS_DICT_ITERATOR_H
