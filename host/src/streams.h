// The stream factory and the host's stream objects.
//
// Two kinds of stream, both containers whose type answers the simple,
// rewindable and positionable method sets: growing memory streams, and
// read-only buffer streams over a shared buffer, which keep a reference of
// their own to it. A stream the factory returns comes without a reference
// for the caller. Read fills the whole request except at the end of the
// stream; Seek takes origin 0 (from the start) or 2 (from the end).
//
// For tests: memory streams whose type lacks one method set, streams that
// deliver garbage after their end, and failing stream procedures (see
// host.h).
//
// Threads: single-threaded, like the whole host.
// Failure: the factory answers the out-of-memory error when fault injection
// (resource Stream) says so; a stream procedure answers an error object for
// bad arguments, for writing a buffer stream, and when FailNthStreamOp says
// so.
#ifndef PDFSETTINGS_HOST_STREAMS_H
#define PDFSETTINGS_HOST_STREAMS_H

#include <vector>

#include "object_model.h"

namespace pdfhost::internal {

std::vector<Method> StreamFactoryInterfaceMethods();

// Forgets the stream procedure counts and faults, and the overdelivery.
void ResetStreams();

}  // namespace pdfhost::internal

#endif  // PDFSETTINGS_HOST_STREAMS_H
