/*
 * Counts the values of a settings tree by recursion, once over the settings component's objects
 * and once over qpdf's, each entry or element adding one for itself plus the count of what it
 * holds.
 */
#include "value_counts.h"

#include <cstring>

#include "pos/pos_array.h"
#include "pos/pos_dict_iterator.h"

using KOB_T_NMT::CPOSArray;
using KOB_T_NMT::CPOSDict;
using KOB_T_NMT::CPOSDictIterator;
using KOB_T_NMT::CPOSObject;

namespace bench {
namespace {

// A scalar holds nothing and gives 0. The array [1 [2 3]] gives 4: two elements, and two more
// inside the second.
std::size_t ValuesInside(const CPOSObject& value, bool topLevel) {
  std::size_t count = 0;
  if (CPOSArray array(value, true); !array.IsEmpty()) {
    for (int32_t i = 0; i < array.Count(); ++i) {
      count += 1 + ValuesInside(array.GetAt(i, false), false);
    }
  } else if (CPOSDict dict(value, true); !dict.IsEmpty()) {
    CPOSDictIterator entry(dict);
    for (entry.Begin(); !entry.IsDone(); entry.Next()) {
      // Skipped at the top level only; a nested entry of this name still counts.
      if (topLevel && std::strcmp(entry.CurKey(), "KalderData") == 0) continue;
      count += 1 + ValuesInside(dict.Get(entry.CurKey(), false), false);
    }
  }
  return count;
}

std::size_t QpdfValuesInside(QPDFObjectHandle value) {
  std::size_t count = 0;
  if (value.isArray()) {
    for (QPDFObjectHandle element : value.aitems()) {
      count += 1 + QpdfValuesInside(element);
    }
  } else if (value.isDictionary()) {
    for (auto& [key, element] : value.ditems()) {
      count += 1 + QpdfValuesInside(element);
    }
  }
  return count;
}

}  // namespace

std::size_t CountValues(const CPOSDict& settings) {
  return ValuesInside(settings, true);
}

std::size_t CountValues(QPDFObjectHandle dictionary) {
  return QpdfValuesInside(dictionary);
}

}  // namespace bench
