#include "filemgmt/cloak_table.h"

#include "binding/broker_allocator.h"
#include "pos/pos_dict_iterator.h"

using KOB_T_NMT::CPOSDict;

const char* const kDefaultCloakText =
    "< (PDFA DRAFT) < Webbrel 0 Vectorn 0 Pagemoor 0 Pixmere 0 >"
    " (Standard) < Webbrel 0 Vectorn 0 Pagemoor 0 Pixmere 0 >"
    " (Rich Content PDF) < Vectorn 0 >"
    " (Press Quality) < Webbrel 0 >"
    " (PDFX1a 2001) < Webbrel 0 >"
    " (PDFX1a 2001 JPN) < Webbrel 0 >"
    " (PDFX1a 2003) < Webbrel 0 >"
    " (PDFX1a 2003 JPN) < Webbrel 0 >"
    " (PDFX3 2002) < Webbrel 0 >"
    " (PDFX3 2002 JPN) < Webbrel 0 >"
    " (PDFX3 2003) < Webbrel 0 >"
    " (PDFX3 2003 JPN) < Webbrel 0 >"
    " (Oversized Pages) < Webbrel 0 Vectorn 0 Pagemoor 0 Pixmere 0 >"
    " (PDFA1b 2005 CMYK) < Webbrel 0 Vectorn 0 Pagemoor 0 Pixmere 0 >"
    " (PDFA1b 2005 RGB) < Webbrel 0 Vectorn 0 Pagemoor 0 Pixmere 0 >"
    " (PDFX4 2007) < Webbrel 0 >"
    " (PDFX4 2007 JPN) < Webbrel 0 > >";

CPOSDict GetDefaultCloakTable() {
  return CPOSDict(
      KOB_T_NMT::CPOSObject::CreateFromText(kDefaultCloakText, nullptr, true),
      false);
}

namespace {

// Walks the table removing application's flag from each preset. A preset
// left without flags is removed and the walk stops there, answering true,
// since the table must not change under its iterator; a walk that reaches
// the end answers false.
bool RemoveOneFlag(CPOSDict& table, const char* application) {
  KOB_T_NMT::CPOSDictIterator presets(table);
  for (presets.Begin(); !presets.IsDone(); presets.Next()) {
    const char* preset = presets.CurKey();
    CPOSDict flags = table.GetDict(preset, true);
    if (flags.IsEmpty() || !flags.Has(application)) continue;
    flags.Remove(application);
    if (flags.Count() == 0) {
      const KOB_T_NMT::BrokerString name(preset);
      table.Remove(name.c_str());
      return true;
    }
  }
  return false;
}

}  // namespace

void RemoveApplicationFlags(CPOSDict& table, const char* application) {
  // Each pass that changes the table removes a preset, so the passes end.
  while (RemoveOneFlag(table, application)) {
  }
}
