// Host streams for the program: the whole content of a stream that a
// procedure gave (GetJobOptionsData), as a text or copied to an output in
// blocks, and a new memory stream holding bytes (standard input handed to
// NewFromStream), or holding them until they are read once.
//
// Ownership: NewStreamHolding and NewStreamReadOnce answer a stream with
// one reference.
// Failure: a stream that lacks its methods, or a read, write or seek that
// answers an error object, throws HostFailure with the host's message.
// Threads: like the host, single-threaded.
#ifndef PDFSETTINGS_CLI_COMPONENT_HOST_STREAM_H
#define PDFSETTINGS_CLI_COMPONENT_HOST_STREAM_H

#include <ostream>
#include <string>
#include <string_view>

#include "component/host_api.h"
#include "component/host_refs.h"

namespace pdfcli {

// Every byte of the stream from its start; leaves it at its end.
std::string ReadStream(const HostApi& host, KOBStream stream);

// The same bytes written to out a block at a time, so that they are never
// held a second time.
void CopyStream(const HostApi& host, KOBStream stream, std::ostream& out);

ContainerRef NewStreamHolding(const HostApi& host, std::string_view bytes);

// The same for NewFromStream, whose reader reads the stream whole, once:
// the stream gives each of its blocks up as soon as it has been read
// (pdfhost::GiveUpBytesOnceRead), so that the text is not held twice while
// the reader copies it. Bytes read again answer an error.
ContainerRef NewStreamReadOnce(const HostApi& host, std::string_view bytes);

}  // namespace pdfcli

#endif  // PDFSETTINGS_CLI_COMPONENT_HOST_STREAM_H
