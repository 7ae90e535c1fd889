/*
 * Walks the keys of the settings and removes from the copy those found in neither dictionary.
 */
#include "settings/key_filter.h"

#include "pos/pos_dict_iterator.h"

namespace PDFSettingsImpl {

using KOB_T_NMT::CPOSDict;

void FilterUnknownKeys(const CPOSDict& settings, CPOSDict& copy,
                       const CPOSDict& description, const CPOSDict& optional) {
  KOB_T_NMT::CPOSDictIterator it(settings);
  for (it.Begin(); !it.IsDone(); it.Next()) {
    const char* key = it.CurKey();
    // With keys A and B in the settings and only A in optional, A stays and B is removed.
    if (optional.Has(key) || description.Has(key)) continue;
    copy.Remove(key);
  }
}

}  // namespace PDFSettingsImpl
