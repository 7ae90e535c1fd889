/*
 * Reads and changes a host dictionary by text key. A keyed call fetches the class-wide table,
 * makes a short-lived atom of the key, calls the host and drops the atom. New, TakeUnchecked and
 * the downcast refresh that table, so one of them must come first.
 */
#include "pos/pos_dict.h"

#include "binding/errors.h"
#include "binding/host_calls.h"
#include "pos/pos_dict_iterator.h"

namespace KOB_T_NMT {
namespace {

// The atom of a key for one call: NewStringAtom, DeleteStringAtom. Its text
// is not needed, so unlike CKOBStringAtom it does not ask for it.
class KeyAtom {
 public:
  // When this throws, the destructor does not run, so a null atom is not handed to HostDeleteAtom.
  explicit KeyAtom(const char* key) : atom_(HostNewAtom(key)) {
    if (atom_ == nullptr) ThrowBadAlloc();
  }
  KeyAtom(const KeyAtom&) = delete;
  KeyAtom& operator=(const KeyAtom&) = delete;
  // Runs on exceptions too, such as the one Get raises for a missing key.
  ~KeyAtom() { HostDeleteAtom(atom_); }

  KOBStringAtom Handle() const { return atom_; }

 private:
  KOBStringAtom atom_;
};

}  // namespace

CPOSDict CPOSDict::New() {
  table_ = POSDictInterface();
  return CPOSDict(table_ != nullptr ? table_->NewPOSDict()() : nullptr);
}

CPOSDict::CPOSDict(const CPOSObject& source, bool mayFail)
    : CPOSObject(source) {
  table_ = POSDictInterface();
  if (table_ != nullptr && table_->IsPOSDict()(Handle()) != 0) return;
  if (!mayFail) {
    ThrowPOSException("downcast from CPOSObject to CPOSDict failed");
  }
  MakeEmpty();
}

CPOSDict CPOSDict::TakeUnchecked(POSObject handle) {
  CPOSDict dict(handle);
  table_ = POSDictInterface();
  // Here a missing table gives an empty result instead of an exception; a null handle has already
  // thrown in the constructor above.
  if (table_ == nullptr) dict.MakeEmpty();
  return dict;
}

const POSDictTable& CPOSDict::Table() {
  if (table_ == nullptr) ThrowFrameError(kInvalidContainer);
  return *table_;
}

CPOSObject CPOSDict::Get(const char* key, bool mayFail) const {
  // Table may throw, so it comes before the atom is made.
  const POSDictTable& table = Table();
  KeyAtom atom(key);
  POSObject value = table.Get()(Handle(), atom.Handle());
  if (value != nullptr) return CPOSObject(value);
  if (!mayFail) ThrowPOSException("CPOSDict::Get failed");
  return CPOSObject();
}

CPOSArray CPOSDict::GetArray(const char* key, bool mayFail) const {
  // Without mayFail, a missing key throws in Get and a wrong type throws in the downcast, so the
  // message tells them apart.
  return CPOSArray(Get(key, mayFail), mayFail);
}

CPOSDict CPOSDict::GetDict(const char* key, bool mayFail) const {
  return CPOSDict(Get(key, mayFail), mayFail);
}

bool CPOSDict::Has(const char* key) const {
  const POSDictTable& table = Table();
  KeyAtom atom(key);
  // Only the pointer is tested, so no wrapper and no reference are needed.
  return table.Get()(Handle(), atom.Handle()) != nullptr;
}

void CPOSDict::Put(const char* key, const CPOSObject& value) {
  const POSDictTable& table = Table();
  KeyAtom atom(key);
  table.Put()(Handle(), atom.Handle(), value.Handle());
}

void CPOSDict::Remove(const char* key) {
  const POSDictTable& table = Table();
  KeyAtom atom(key);
  table.Remove()(Handle(), atom.Handle());
}

int32_t CPOSDict::Count() const {
  // The cost grows with the dictionary: three entries take three turns of the loop, and an empty
  // one gives 0.
  CPOSDictIterator it(*this);
  int32_t count = 0;
  for (it.Begin(); !it.IsDone(); it.Next()) ++count;
  return count;
}

}  // namespace KOB_T_NMT
