// The shared-buffer interface: reference-counted blocks of bytes.
//
// A buffer's bytes are either the host's own (NewBuffer without bytes, or
// with bytes but no free procedure: the host copies them) or the caller's,
// handed over with a free procedure that the host calls exactly once, with
// the bytes and the context, when the last reference goes.
//
// Threads: single-threaded, like the whole host.
// Failure: NewBuffer answers null when fault injection (resource Buffer) or
// memory says no, and then never calls the free procedure: the caller still
// owns its bytes. An exception thrown by a free procedure passes through.
#ifndef PDFSETTINGS_HOST_SHARED_BUFFERS_H
#define PDFSETTINGS_HOST_SHARED_BUFFERS_H

#include <cstddef>
#include <vector>

#include "object_model.h"
#include "pdfsettings/kob_abi.h"

namespace pdfhost::internal {

// Host-side references and access, for streams over a buffer. Null and
// buffers not alive are ignored; BufferBytes then answers null and size 0.
KOBSharedBuffer BufferAddRef(KOBSharedBuffer buffer);
void BufferRelease(KOBSharedBuffer buffer);
const unsigned char* BufferBytes(KOBSharedBuffer buffer, std::size_t* size);

// A new buffer of `size` zero bytes, with one reference for the caller, as
// NewBuffer makes it (fault injection included); null when none is made.
KOBSharedBuffer NewZeroedBuffer(std::size_t size);

std::size_t LiveBufferCount();

std::vector<Method> SharedBuffInterfaceMethods();

// Destroys every live buffer, calling each free procedure whose code is
// still loaded.
void ResetSharedBuffers();

}  // namespace pdfhost::internal

#endif  // PDFSETTINGS_HOST_SHARED_BUFFERS_H
