// Host-side helpers of the reliability tests: the host's procedure tables,
// and the few things a test does to host objects without going through the
// component (so that a sweep run stays cold: the component's caches are
// filled only by the procedure under test).
//
// Ownership: every function that makes or takes a handle says whether the
// caller gets a reference; Drop gives one back.
// Threads: one, like the host.
#ifndef PDFSETTINGS_TESTS_RELIABILITY_HOST_HANDLES_H
#define PDFSETTINGS_TESTS_RELIABILITY_HOST_HANDLES_H

#include <cstdint>
#include <string>

#include "pdfsettings/host.h"
#include "pdfsettings/host_procedures.h"

namespace reliability {

struct HostTables {
  pdfhost::ContainerProcs containers;
  pdfhost::ErrorProcs errors;
  pdfhost::StringProcs atoms;
  pdfhost::SharedBuffProcs buffers;
  pdfhost::POSObjectStaticsProcs statics;
  pdfhost::POSArrayProcs arrays;
  pdfhost::POSDictProcs dicts;
};
const HostTables& Host();

// A new reference to a container (a POS object, a stream); null stays null.
KOBContainer Hold(KOBContainer container);
// Gives one reference back; null is ignored.
void Drop(KOBContainer container);
void DropError(KOBError error);
void DropBuffer(KOBSharedBuffer buffer);

// A deep copy made by the object's own Clone method, with a reference.
POSObject CloneOf(POSObject object);
// The host's IsEqual of two POS objects; false when either is null.
bool Equal(POSObject a, POSObject b);

// The object the host text describes, with a reference.
POSObject FromText(const std::string& text);

// A path buffer as hosts hand them over: UTF-16 big-endian with the mark
// first; with a reference.
KOBSharedBuffer PathBuffer(const std::string& path);
// A buffer holding bytes as they are; with a reference.
KOBSharedBuffer BytesBuffer(const std::string& bytes);

std::string MessageOf(KOBError error);
int32_t NumberOf(KOBError error);

// The file's bytes; "<missing>" when it cannot be read.
std::string FileBytes(const std::string& path);

}  // namespace reliability

#endif  // PDFSETTINGS_TESTS_RELIABILITY_HOST_HANDLES_H
