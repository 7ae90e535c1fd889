/*
 * Compares a written text with two exact forms, and searches a value depth first, trying it as
 * number, array, then dictionary.
 */
#include "writer_refusals.h"

#include <cmath>
#include <cstdint>

#include "pos/pos_array.h"
#include "pos/pos_dict.h"
#include "pos/pos_dict_iterator.h"
#include "pos/pos_number.h"

namespace fuzzing {

bool IsDiscardedText(const std::string& text) {
  // The match is exact: one byte more on either side makes it false.
  return text.empty() || text == "<<\r\n>> setpagedevice\r\n";
}

bool HoldsNonFinite(const KOB_T_NMT::CPOSObject& value) {
  // With true, a value of another kind leaves the wrapper empty, so the next kind is tried.
  const KOB_T_NMT::CPOSNumber number(value, true);
  if (!number.IsEmpty()) return !std::isfinite(number.Get());
  const KOB_T_NMT::CPOSArray array(value, true);
  if (!array.IsEmpty()) {
    for (int32_t index = 0; index < array.Count(); ++index) {
      if (HoldsNonFinite(array.GetAt(index, false))) return true;
    }
    return false;
  }
  const KOB_T_NMT::CPOSDict dict(value, true);
  // A value of none of the three kinds, such as a string, ends here as false.
  if (dict.IsEmpty()) return false;
  KOB_T_NMT::CPOSDictIterator entry(dict);
  for (entry.Begin(); !entry.IsDone(); entry.Next()) {
    if (HoldsNonFinite(dict.Get(entry.CurKey(), false))) return true;
  }
  return false;
}

}  // namespace fuzzing
