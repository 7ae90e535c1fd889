// What CreateFromText and the struct validator keep of a text they have
// read, for a host program that validates many settings against one schema
// in one process (the program turns it on; tests and other hosts keep it
// off): a text read before is made again by a clone of the object it gave,
// kept unchanged, rather than read again; and a validator made from an
// object equal to a kept one shares the compiled form of that kept object
// (with the same check procedures), rather than reading the schema again.
// Nothing a caller can observe changes: every CreateFromText answers an
// object of its own, which the caller may change as it likes, and a
// validator made from anything else, or from a changed copy, reads it as
// before (equality decides, by PosValuesEqual).
//
// Ownership: the kept objects hold one reference each, and the compiled
// forms their atom references, until Forget, which LeakReport and Reset
// call first, so that what is kept is never reported as a leak.
// Threads: single-threaded, like the whole host.
// Failure: keeping is best effort: a clone or compile that runs out of
// memory keeps nothing and the caller goes on as without the cache.
#ifndef PDFSETTINGS_HOST_TEXT_OBJECTS_H
#define PDFSETTINGS_HOST_TEXT_OBJECTS_H

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "pdfsettings/kob_abi.h"

namespace pdfhost::internal {

class Schema;

// Check procedures in the order they were registered, by type name.
using CheckRows = std::vector<std::pair<std::string, POSValidatorCheckProc>>;

// A kept object and the compiled forms made of it.
class KeptText;

// Whether texts are kept (off until KeepTextObjects(true)).
bool KeepingTexts();
void KeepTexts(bool keep);

// A clone of the object kept for text (without a reference, like a new
// POS object), or null when the text is not kept or the clone fails.
POSObject CloneOfKept(std::string_view text);

// Keeps a clone of object, which text made.
void Keep(std::string_view text, POSObject object);

// The object kept for text, lent without a reference for reading only, or
// null when the text is not kept.
POSObject KeptObject(std::string_view text);

// Keeps object itself, which text made and no one holds (it takes the only
// reference); false, the object given back, when it cannot be kept.
bool KeepOwn(std::string_view text, POSObject object);

// The kept object equal to schema, or null.
std::shared_ptr<KeptText> KeptEqualTo(POSObject schema);

// The compiled form of kept with the checks, made the first time these
// checks are asked for; null when it cannot be made.
std::shared_ptr<const Schema> CompiledWith(KeptText& kept,
                                           const CheckRows& checks);

// Gives back every kept object and compiled form (validators still using
// one keep it until they go).
void Forget();

}  // namespace pdfhost::internal

#endif  // PDFSETTINGS_HOST_TEXT_OBJECTS_H
