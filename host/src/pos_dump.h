// A readable dump of a POS value, for people debugging: the procedures
// DebugDump, DebugDumpWithHeader and DebugDumpRewind of POSObjectStatics,
// which write it to standard error.
//
// The dump looks like the text syntax that CreateFromText reads: numbers
// bare, strings in parentheses, arrays in "[ ]", dictionaries in "< >" with
// one entry per line, Unicode strings as their units in hex, bindata as
// type name, size and the first bytes in hex. An object already being
// dumped further out (a dictionary that holds itself) is written as
// "<cycle>", and nesting beyond kMaxPosNesting as "...". The dump keeps no
// state between calls, so DebugDumpRewind writes the same as DebugDump.
//
// Failure: none; null and foreign handles are dumped as a note.
#ifndef PDFSETTINGS_HOST_POS_DUMP_H
#define PDFSETTINGS_HOST_POS_DUMP_H

#include <string>

#include "object_model.h"

namespace pdfhost::internal {

// The dump of `object`, ended by a line end.
std::string DumpPosValue(POSObject object);

namespace pos_object_statics {
void DebugDump(POSObject object);
void DebugDumpWithHeader(POSObject object, const char* header);
void DebugDumpRewind(POSObject object);
}  // namespace pos_object_statics

}  // namespace pdfhost::internal

#endif  // PDFSETTINGS_HOST_POS_DUMP_H
