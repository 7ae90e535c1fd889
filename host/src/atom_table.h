// The host's string atoms: one interned entry per distinct text, so equal
// texts give the same atom and the same text pointer.
//
// An entry is kept alive by three kinds of holder: counted references (the
// component's, and host-side holders such as dictionary keys, through
// AtomAddRef), held references (host objects that keep an atom as part of
// themselves, such as an error's message; not counted as live), and the
// permanent mark (the host's own names; never freed). An atom with none of
// them is dead at once (no call takes its handle again); its entry stays a
// while, dormant, so that the same text coming again finds it, and is then
// freed: a text pointer may later be reused.
//
// Threads: single-threaded, like the whole host.
// Failure: nothing throws; NewStringAtom answers null when fault injection
// says no.
#ifndef PDFSETTINGS_HOST_ATOM_TABLE_H
#define PDFSETTINGS_HOST_ATOM_TABLE_H

#include <cstddef>
#include <string>
#include <vector>

#include "object_model.h"
#include "pdfsettings/kob_abi.h"

namespace pdfhost::internal {

// A held (uncounted) reference to the atom of `text`, and its release.
KOBStringAtom HoldAtom(const char* text);
void ReleaseHeldAtom(KOBStringAtom atom);

// Marks a live atom permanent (its entry then survives every release).
void MakePermanent(KOBStringAtom atom);

// True for an atom that is alive.
bool IsLiveAtom(KOBStringAtom atom);

// Atoms with a counted reference left, and their texts (sorted).
std::size_t LiveAtomCount();
std::vector<std::string> LiveAtomTexts();

// Atom entries in the table at most at once (held, counted and permanent
// ones), since the last ResetPeakAtomEntries.
std::size_t PeakAtomEntries();
void ResetPeakAtomEntries();

// The string interface's methods, for the lookup function.
std::vector<Method> StringInterfaceMethods();

// Drops every counted reference and frees the entries nothing else holds.
void ResetAtoms();

}  // namespace pdfhost::internal

#endif  // PDFSETTINGS_HOST_ATOM_TABLE_H
