/*
 * Edits the copy's OtherNamespaces array in place, dropping elements whose first three Namespace
 * members IsKnownNamespace rejects.
 */
#include "settings/namespace_filter.h"

#include <cstdint>

#include "pos/pos_array.h"
#include "settings/namespace_table.h"

namespace PDFSettingsImpl {

using KOB_T_NMT::CPOSArray;
using KOB_T_NMT::CPOSDict;

void FilterOtherNamespaces(CPOSDict& copy) {
  CPOSArray namespaces = copy.GetArray("OtherNamespaces", true);
  if (namespaces.IsEmpty()) return;
  // Removing index 1 of 3 moves element 2 down to 1, which was already visited; an empty array
  // starts at -1 and skips the loop.
  for (int32_t i = namespaces.Count() - 1; i >= 0; --i) {
    CPOSDict element(namespaces.GetAt(i, false), true);
    if (element.IsEmpty()) continue;
    CPOSArray owner = element.GetArray("Namespace", true);
    // Keeps the GetAt calls below in range, as indexes 0 to 2 need three members.
    if (owner.IsEmpty() || owner.Count() < 3) continue;
    if (!IsKnownNamespace(owner.GetAt(0, false), owner.GetAt(1, false),
                          owner.GetAt(2, false))) {
      namespaces.Remove(i);
    }
  }
}

}  // namespace PDFSettingsImpl
