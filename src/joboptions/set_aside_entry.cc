/*
 * Removes a dictionary entry on construction and puts it back on destruction, through handles
 * acquired beforehand.
 */
#include "joboptions/set_aside_entry.h"

#include "binding/errors.h"

namespace joboptions {

SetAsideEntry::SetAsideEntry(const KOB_T_NMT::CPOSDict& dict, const char* key,
                             const KOB_T_NMT::CPOSObject& value)
    : dict_(dict),
      key_(key),
      value_(value),
      table_(KOB_T_NMT::POSDictInterface()) {
  // Checked before Remove, because a constructor that throws runs no destructor to restore the
  // entry.
  if (table_ == nullptr) {
    KOB_T_NMT::ThrowFrameError(KOB_T_NMT::kInvalidContainer);
  }
  table_->Remove()(dict_.Handle(), key_.Handle());
}

SetAsideEntry::~SetAsideEntry() {
  table_->Put()(dict_.Handle(), key_.Handle(), value_.Handle());
}

}  // namespace joboptions
