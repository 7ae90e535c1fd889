// The host stand-in: one process-wide host that a component binds to through
// its lookup function. It answers the broker's procedures, the broker's host
// interfaces (containers, errors, string atoms, memory, shared buffers, the
// stream factory), the POS interfaces, and every procedure a component
// registered.
//
// Besides serving a real host program (pdfsettings), the host keeps books for
// tests: what is alive (atoms, memory blocks and bytes, containers by type,
// shared buffers, error objects), the log of lookups, the messages reported
// with KOBReportError, and fault injection that makes a chosen allocation,
// lookup or registration fail.
//
// Threads: the host is single-threaded, like the component's callers; none of
// these functions may be called concurrently with each other or with a host
// procedure.
//
// Failure: host procedures never throw; they answer null or an error object.
// An exception thrown by a procedure that the host calls back (a destroy
// procedure, a validator's error procedure) passes through unchanged.
#ifndef PDFSETTINGS_HOST_H
#define PDFSETTINGS_HOST_H

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "pdfsettings/kob_abi.h"

namespace pdfhost {

// The lookup function to hand to PDFSettingsInitialize. It also finds what a
// component registered: (interface name, method name, procedure type name).
KOBLookupProc Lookup();

// Typed convenience over Lookup(): the procedure, cast, or null.
template <typename Proc>
Proc Find(const char* component, const char* name, const char* typeName) {
  return reinterpret_cast<Proc>(Lookup()(component, name, typeName));
}

// ---- Accounting ----------------------------------------------------------

struct LiveCounts {
  std::size_t atoms = 0;       // string atoms with a reference left
  std::size_t blocks = 0;      // Alloc blocks not freed
  std::size_t bytes = 0;       // bytes in those blocks
  std::size_t containers = 0;  // containers not destroyed, of every type
  std::size_t buffers = 0;     // shared buffers not destroyed
  std::size_t errors = 0;      // error objects with a reference left
  std::map<std::string, std::size_t> containersByType;
};

// What is alive now, not counting what the host keeps for itself (its own
// atoms, the core errors' own reference, the last CreateFromText message).
LiveCounts Live();

// The most that was alive at once since the last ResetPeaks (or since the
// host started), for judging what one operation holds at its height. Host
// memory is the sum of the three peaks, which may have come at different
// moments: container slots (kContainerSlotBytes each), atom entries (64
// bytes each, the host's own and held ones included) and Alloc bytes; the
// host's own heap (dictionary and array tables, stream bytes, long texts,
// instances too large for their container) is not counted.
inline constexpr std::size_t kContainerSlotBytes = 64;
struct PeakCounts {
  std::size_t containers = 0;
  std::size_t atomEntries = 0;
  std::size_t blockBytes = 0;
  std::size_t HostBytes() const {
    return kContainerSlotBytes * containers + 64 * atomEntries + blockBytes;
  }
};
PeakCounts Peaks();
// Starts the peaks over from what is alive now.
void ResetPeaks();

// Empty when nothing is alive and no handle was misused; otherwise one line
// per kind of leak, with the container types, atom texts and error messages
// involved, and one line per misuse, for a test failure message. What the
// host keeps of texts (KeepTextObjects) is given back first: it is no leak.
std::string LeakReport();

// Whether CreateFromText keeps the object of each text it reads, to answer
// the same text again with a clone of it, and the struct validator shares
// its compiled form among validators of equal schemas (host/src/
// text_objects.h): for a program that validates many files in one process.
// Off unless turned on; turning it off, Reset and LeakReport give back what
// is kept. Live() and Peaks() count what is kept while it is.
void KeepTextObjects(bool keep);

// While texts are kept: the object CreateFromText makes of text, read and
// kept now if it is not yet, lent for reading only, without a reference (a
// host program's own look at a schema, which costs no copy); it stays until
// keeping is turned off, Reset or LeakReport. Null when texts are not kept
// or keeping fails (*message, when given, null), or when the text cannot
// be read (*message says why, as CreateFromText's would, until the next
// call). Not a host call: CallCount does not count it.
KOBContainer KeptTextObject(const char* text, const char** message);

// Handles given back or used after they died, or given back more often than
// taken: a second Release of a container, a Release of a container at count
// 0, DecrementWithoutDelete below 0, a Free of a block not allocated, a
// DeleteStringAtom without a reference, and the like. One text per event, in
// order. The host survives them (it checks every handle against its books
// before touching it), so they would otherwise go unnoticed. A test that
// misuses a handle on purpose checks Misuses() and then clears them.
std::vector<std::string> Misuses();
void ClearMisuses();

// AddRef and Release calls on error objects since the last reset.
std::uint64_t ErrorAddRefCount();
std::uint64_t ErrorReleaseCount();

// Every call into any host procedure increments this counter (lookups
// included). A test reads it before and after an action that must not reach
// the host.
std::uint64_t CallCount();

// ---- Logs ------------------------------------------------------------------

struct LookupRecord {
  std::string component;  // component or interface name
  std::string name;       // procedure or method name
  std::string typeName;   // procedure type name
  bool found = false;
};

std::vector<LookupRecord> LookupLog();
void ClearLookupLog();

// Messages handed to KOBReportError, in order.
std::vector<std::string> ReportedErrors();
void ClearReportedErrors();

// Rows registered with KOBRegisterProcAddress and still registered, in
// registration order.
struct RegisteredRow {
  std::string interfaceName;
  std::string methodName;
  std::string typeName;
  KOBProc proc = nullptr;
};
std::vector<RegisteredRow> RegisteredRows();

// Interface names passed to KOBUnregisterInterface, in order.
std::vector<std::string> UnregisterLog();

// The type name and interface name of each container NewFullContainer
// made, in order; Reset clears it.
struct FullContainerRecord {
  std::string typeName;
  std::string interfaceName;
};
std::vector<FullContainerRecord> FullContainerLog();

// ---- Fault injection -------------------------------------------------------

enum class Resource {
  Alloc,       // KOBMemoryInterface Alloc (and Realloc)
  StringAtom,  // NewStringAtom
  Buffer,      // NewBuffer
  Container,   // NewFullContainer and NewContainer
  Error,       // NewError (GetCoreError is controlled separately)
  Stream,      // every stream the factory makes
  PosObject,   // every POS object, iterator and validator made
  Any,         // counts every allocation above
};

// The n-th allocation (1 for the next one) of that resource from now on
// fails: it answers null or an error object. 0 clears the fault. Only one
// fault per resource is armed at a time. A failed allocation is counted too
// (AllocationCount), so a sweep tells that point n was not reached when the
// count moved by less than n.
void FailNth(Resource resource, std::uint64_t n);

// The sticky form: the n-th allocation of that resource from now on fails,
// and so does every later one, until FailFrom or FailNth with 0 clears it
// (either call replaces the fault armed for that resource). For sweeps of
// lasting exhaustion, where a component that retries or contains a failure
// must meet the next failure too.
void FailFrom(Resource resource, std::uint64_t n);

// Allocations of that resource made since the last reset (for sweeps: run an
// operation once to count, then fail each of its allocations in turn).
std::uint64_t AllocationCount(Resource resource);

// Stream procedures that can be made to fail with an error object.
enum class StreamOp { Read, Write, Mark, Seek };
void FailNthStreamOp(StreamOp op, std::uint64_t n);
std::uint64_t StreamOpCount(StreamOp op);

// GetCoreError(0) answers null while set.
void SetCoreErrorZeroMissing(bool missing);

// The lookup function answers null for this procedure of this component or
// interface (for example "KOB", "KOBReportError"). Several may be set.
void MissProcedure(const std::string& component, const std::string& name);

// The n-th KOBRegisterProcAddress from now on (1 for the next) answers 0 and
// registers nothing. 0 clears.
void RefuseNthRegistration(std::uint64_t n);

// Moves the unregister count, as if some interface had been unregistered.
void BumpUnregisterCount();

// ---- Test objects ----------------------------------------------------------

enum class MethodSet { SimpleStream, RewindableStream, PositionableStream };

// A new memory stream holding bytes, positioned at its start, whose type lacks
// the given method set (a stream type distinct from the factory's). Comes
// with one reference for the caller.
KOBStream NewStreamLacking(MethodSet missing, const std::string& bytes = {});

// A new memory stream holding bytes, positioned at its start, from the
// factory's own type. Comes with one reference for the caller.
KOBStream NewMemoryStream(const std::string& bytes = {});

// Makes the memory streams made from now on deliver, on each Read, `extra`
// bytes beyond their length (garbage after the end), to test readers that
// must not trust a stream. 0 restores honest streams.
void SetStreamOverdelivery(std::size_t extra);

// The whole content of a stream made by this host, whatever its position
// (of a spooled or read-once stream, the bytes it still holds).
std::string StreamContents(KOBStream stream);

// The bytes a memory stream made by this host holds for its content: its
// length, plus the room left in its last block (at most 64 KiB); 0 for any
// other stream.
std::size_t StreamBytesHeld(KOBStream stream);

// ---- Output sent on as it is written ------------------------------------

// The next memory stream the factory makes, and only that one, becomes a
// spooled stream: it passes its bytes to sink a block of 64 KiB at a time
// as they are written, instead of holding them all, so that it holds at
// most one block. It takes writes at its end only (a write elsewhere
// answers an error), Mark and Seek as any stream, and a Read of bytes
// already passed on answers an error. When sink answers false, the write
// that filled the block answers an error. The arming ends when a stream
// takes it, or with CancelSpool.
using SpoolSink = std::function<bool(std::string_view bytes)>;
void SpoolNextMemoryStream(SpoolSink sink);
void CancelSpool();

// From now on, a memory stream made by this host frees each of its blocks
// (64 KiB at most) as soon as a Read has gone past it, for a text that is
// read once: a component's reader reads a text whole and keeps the stream
// without reading it again. A later Read of those bytes, or a write there,
// answers an error. Any other stream is left as it is.
void GiveUpBytesOnceRead(KOBStream stream);

// Whether stream is a spooled stream made by this host.
bool IsSpooled(KOBStream stream);

// Passes the bytes a spooled stream still holds to its sink; false when the
// sink answers false or the stream is not a spooled one. Later writes to
// the stream are passed on as before.
bool FinishSpool(KOBStream stream);

// ---- Lifetime --------------------------------------------------------------

// Forgets every object, log, fault and registration, freeing what is alive,
// and starts the accounting afresh. The unregister count never moves back.
// Objects that a component still holds become invalid: reset only between
// tests, after the component let go (or was abandoned).
void Reset();

}  // namespace pdfhost

#endif  // PDFSETTINGS_HOST_H
