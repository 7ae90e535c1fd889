/*
 * Walks a dictionary through a host iterator object, whose one reference is taken at construction,
 * handed over by moves and given back by the destructor.
 */
#include "pos/pos_dict_iterator.h"

#include <utility>

#include "binding/errors.h"
#include "binding/host_calls.h"

namespace KOB_T_NMT {

CPOSDictIterator::CPOSDictIterator(const CPOSDict& dict) {
  table_ = POSDictIteratorInterface();
  POSDictIterator made =
      table_ != nullptr ? table_->NewPOSDictIterator()(dict.Handle()) : nullptr;
  handle_ = HostAddRefContainer(made);
  // One test covers a missing table, an iterator the host did not make and a refused reference.
  if (handle_ == nullptr) ThrowFrameError(kInvalidContainer);
}

CPOSDictIterator::CPOSDictIterator(CPOSDictIterator&& other) noexcept
    : handle_(std::exchange(other.handle_, nullptr)) {}

CPOSDictIterator& CPOSDictIterator::operator=(
    CPOSDictIterator&& other) noexcept {
  // The old reference moves to other and is released when other is destroyed; self-assignment
  // changes nothing.
  std::swap(handle_, other.handle_);
  return *this;
}

CPOSDictIterator::~CPOSDictIterator() { HostReleaseContainer(handle_); }

const POSDictIteratorTable& CPOSDictIterator::Table() {
  if (table_ == nullptr) ThrowFrameError(kInvalidContainer);
  return *table_;
}

void CPOSDictIterator::Begin() { Table().Begin()(handle_); }

void CPOSDictIterator::Next() { Table().Next()(handle_); }

bool CPOSDictIterator::IsDone() const { return Table().IsDone()(handle_) != 0; }

const char* CPOSDictIterator::CurKey() const {
  const char* key = Table().CurKey()(handle_);
  // A null key from the host does not reach the caller.
  return key != nullptr ? key : "";
}

}  // namespace KOB_T_NMT
