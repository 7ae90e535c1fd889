/*
 * Implements the host's streams as containers around a small cursor object: a position over either
 * growable memory bytes or a shared buffer. The factory, or a test helper, builds the cursor and
 * Wrap hands it to a container. The stream procedures then turn a handle back into its cursor
 * through StreamOf, and answer null for success or an error object. Call counts, armed faults and
 * overdelivery sit in one global record that Read, Write, Mark and Seek consult, while a separate
 * global holds the spool sink for the next factory-made memory stream. ResetStreams clears both
 * globals, but streams already made keep the overdelivery they were given.
 */
#include "streams.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "accounting.h"
#include "error_objects.h"
#include "object_model.h"
#include "pdfsettings/host.h"
#include "shared_buffers.h"
#include "stream_bytes.h"

namespace pdfhost {
namespace internal {
namespace {

// The byte that a stream made to overdeliver puts after its end.
constexpr char kGarbage = 'X';

// One cursor over bytes that other cursors may share. Exactly one of content and buffer is set
// once a stream is built, and the methods choose their path by testing content for null.
struct Stream {
  Stream() = default;
  Stream(const Stream&) = delete;
  Stream& operator=(const Stream&) = delete;
  // The source's buffer becomes null so that its destructor does not give back the reference that
  // has moved here.
  Stream(Stream&& other) noexcept
      : content(std::move(other.content)),
        buffer(std::exchange(other.buffer, nullptr)),
        position(other.position),
        overdelivery(other.overdelivery) {}
  ~Stream() { BufferRelease(buffer); }

  // Memory streams: the bytes, shared with the streams created from this
  // one. Buffer streams: null.
  std::shared_ptr<StreamBytes> content;
  KOBSharedBuffer buffer = nullptr;  // buffer streams: one reference
  // Counts from the start of the bytes. It may lie past the end, since Seek only refuses targets
  // before the start.
  std::int64_t position = 0;
  // The most garbage bytes Read adds after the end. It is taken from the global setting when the
  // stream is made.
  std::size_t overdelivery = 0;

  // Buffer streams: their bytes.
  std::string_view BufferView() const {
    std::size_t size = 0;
    const unsigned char* bytes = BufferBytes(buffer, &size);
    return {reinterpret_cast<const char*>(bytes), size};
  }
  std::size_t Size() const {
    return content != nullptr ? content->Size() : BufferView().size();
  }
  // Copies up to count bytes from position; answers how many.
  std::size_t CopyOut(std::size_t from, void* to, std::size_t count) {
    if (content != nullptr) return content->ReadOut(from, to, count);
    const std::string_view bytes = BufferView();
    // Must come before the subtraction below, which is unsigned and would wrap for a position past
    // the end. With 10 bytes, from 8 and count 5, n is 2; from 12 answers 0.
    if (from >= bytes.size()) return 0;
    const std::size_t n = std::min(count, bytes.size() - from);
    std::memcpy(to, bytes.data() + from, n);
    return n;
  }
  // Every byte (throws std::bad_alloc).
  std::string Text() const {
    return content != nullptr ? content->Text() : std::string(BufferView());
  }
};

// Test controls and counters shared by all streams. The arrays are indexed by the numeric value of
// StreamOp.
struct StreamOps {
  std::array<std::uint64_t, 4> counts{};
  // The absolute call count at which the operation fails, not the number of calls left. Zero means
  // no fault, because a count is at least 1 by the time it is compared.
  std::array<std::uint64_t, 4> failAt{};
  std::size_t overdelivery = 0;
};

// Constant initialization lets ops() hand this out without the first-use check that a
// function-local static such as the spool sink needs.
constinit StreamOps streamOps;

// The sink of the next memory stream the factory makes; empty when none is
// armed.
SpoolSink& armedSpool() {
  static SpoolSink sink;
  return sink;
}

StreamOps& ops() { return streamOps; }

// Counts one call of `op`; true when fault injection makes it fail now.
bool FaultFires(StreamOp op) {
  StreamOps& o = ops();
  auto i = static_cast<std::size_t>(op);
  // The call is counted first, so the failing call is itself included in the count. Equality makes
  // the fault hit one call and not those after it.
  return ++o.counts[i] == o.failAt[i];
}

// The injected error of `op`, which fails now (never null); out of line, so
// that the calls it may fail keep a short common path.
[[gnu::noinline, gnu::cold]] KOBError FireFault(StreamOp op) {
  ops().failAt[static_cast<std::size_t>(op)] = 0;
  KOBError error = NewHostError("stream I/O error");
  // A null error would read as success to the caller, so the ready-made out-of-memory error stands
  // in when no new one can be made.
  return error != nullptr ? error : OutOfMemoryError();
}

// Besides deleting the instance, its address is the mark by which StreamOf recognises a stream.
// Containers of other kinds must therefore not use it.
void DestroyStream(void* instance) { delete static_cast<Stream*>(instance); }

// Declared early because types() needs it, while its body needs the stream procedures, which are
// defined further down.
std::vector<Method> Methods(bool simple, bool rewindable, bool positionable);

struct StreamTypes {
  const ContainerType* memory;
  const ContainerType* buffer;
  // The initializer order in types() must match the numeric order of MethodSet, because
  // NewStreamLacking indexes this array with it.
  const ContainerType* lacking[3];  // by MethodSet
};

const StreamTypes& types() {
  // Built once, on the first call, so every stream of a kind shares the same type pointer.
  static const StreamTypes t{
      DefineType("KOBPositionableMemoryStream",
                 "KOBStream/simple/rewindable/positionable",
                 Methods(true, true, true)),
      DefineType("KOBPositionableBufferStream",
                 "KOBStream/simple/rewindable/positionable",
                 Methods(true, true, true)),
      {DefineType("KOBStreamWithoutSimple", "KOBStream/rewindable/positionable",
                  Methods(false, true, true)),
       DefineType("KOBStreamWithoutRewindable", "KOBStream/simple/positionable",
                  Methods(true, false, true)),
       DefineType("KOBStreamWithoutPositionable", "KOBStream/simple/rewindable",
                  Methods(true, true, false))}};
  return t;
}

// Every stream container, of whichever stream type, and only those, is
// destroyed by DestroyStream: that tells a stream without asking its type.
[[gnu::always_inline]] inline Stream* StreamOf(KOBStream handle) {
  ContainerObject* object = LiveContainer(handle);
  // The test for an instance held inside comes first, so that OutsideDestroy is asked only of
  // objects whose instance lies outside.
  if (object == nullptr || object->HoldsInstanceInside() ||
      object->OutsideDestroy() != &DestroyStream) {
    return nullptr;
  }
  return static_cast<Stream*>(object->instance);
}

// A new stream container of `type`, owning `stream`. Answers null (and
// drops the stream) when the container cannot be made.
KOBStream Wrap(const ContainerType* type, std::unique_ptr<Stream> stream,
               std::int32_t refs) {
  KOBStream handle = NewContainer(type, stream.get(), DestroyStream, refs);
  // Ownership passes to the container only on success. Otherwise the unique_ptr still holds the
  // stream and deletes it on return.
  if (handle != nullptr) stream.release();
  return handle;
}

std::unique_ptr<Stream> NewMemory(const std::string& bytes) {
  auto stream = std::make_unique<Stream>();
  stream->content = std::make_shared<StreamBytes>(bytes);
  // A size other than the one asked for means the bytes were not all stored, and this turns that
  // into the exception callers expect for a shortage.
  if (stream->content->Size() != bytes.size()) throw std::bad_alloc();
  stream->overdelivery = ops().overdelivery;
  return stream;
}

// A factory result: without a reference, out-of-memory on failure.
KOBError Deliver(KOBStream* out, const ContainerType* type,
                 std::unique_ptr<Stream> stream) {
  *out = Wrap(type, std::move(stream), 0);
  return *out != nullptr ? nullptr : OutOfMemoryError();
}

// Serves both the rewindable and the positionable variant. The new stream starts at the source's
// current position, not at 0, and moves on its own from there. Memory bytes are shared rather than
// copied, so a write through one stream shows in the other.
KOBError CreateIndependent(KOBStream handle, KOBStream* out) {
  if (out == nullptr) return NewHostError("no place for the stream");
  *out = nullptr;
  Stream* source = StreamOf(handle);
  if (source == nullptr) return NewHostError("not a host stream");
  if (ShouldFail(Resource::Stream)) return OutOfMemoryError();
  auto copy = std::make_unique<Stream>();
  copy->content = source->content;
  copy->buffer =
      source->buffer != nullptr ? BufferAddRef(source->buffer) : nullptr;
  copy->position = source->position;
  copy->overdelivery = source->overdelivery;
  // Reusing the source's type means a stream that lacks a method set yields streams lacking the
  // same set.
  return Deliver(out, TypeOf(handle), std::move(copy));
}

// Write, apart from its common case: errors, long pieces, growing, writing
// inside.
[[gnu::noinline]] KOBError WriteSlowly(Stream* stream, const void* bytes,
                                       std::size_t count) {
  // Write passes its stream on unchecked, so null arrives here for a handle that is no stream.
  if (stream == nullptr) return NewHostError("not a host stream");
  if (stream->content == nullptr) {
    return NewHostError("a buffer stream cannot be written");
  }
  // A null pointer with count 0 is accepted and goes on as an empty write.
  if (bytes == nullptr && count != 0) return NewHostError("no bytes to write");
  auto position = static_cast<std::size_t>(stream->position);
  StreamBytes& content = *stream->content;
  // Bytes of a spooled stream go on to a sink, so earlier ones cannot be overwritten. With 100
  // bytes written, only position 100 is accepted.
  if (content.Spooled() && position != content.Size()) {
    return NewHostError("a spooled stream is written at its end only");
  }
  // HeldFrom is the first offset still held; anything below it has been dropped and cannot be
  // changed.
  if (position < content.HeldFrom()) {
    return NewHostError("the stream gave these bytes up");
  }
  // Appending is tried first, and WriteAt takes whatever that declines. The position moves only
  // after one of them succeeds, so a failed write leaves the cursor where it was.
  if (!content.TryAppend(position, bytes, count) &&
      !content.WriteAt(position, bytes, count)) {
    return content.Spooled()
               ? NewHostError("the spooled stream could not pass its bytes on")
               : OutOfMemoryError();
  }
  stream->position += static_cast<std::int64_t>(count);
  return nullptr;
}

}  // namespace

namespace stream_methods {

// Reads at the cursor and reports the number of bytes delivered, garbage included. At the end of
// the bytes it succeeds with a count of 0, unless overdelivery is set.
KOBError Read(KOBStream handle, std::size_t* count, void* buffer,
              std::size_t size) {
  CountCall();
  // The fault check precedes argument checks, so calls with a bad handle or pointer are counted
  // too.
  if (FaultFires(StreamOp::Read)) return FireFault(StreamOp::Read);
  Stream* stream = StreamOf(handle);
  if (stream == nullptr) return NewHostError("not a host stream");
  if (count == nullptr || (buffer == nullptr && size != 0)) {
    return NewHostError("no place for the bytes read");
  }
  if (stream->content != nullptr &&
      stream->position <
          static_cast<std::int64_t>(stream->content->HeldFrom())) {
    return NewHostError("the stream gave these bytes up");
  }
  // A zero size skips the copy because buffer may then be null.
  const std::size_t n =
      size == 0 ? 0
                : stream->CopyOut(static_cast<std::size_t>(stream->position),
                                  buffer, size);
  stream->position += static_cast<std::int64_t>(n);
  // Garbage fills only room the real bytes left, and the position does not move over it. With size
  // 10, 4 bytes remaining and overdelivery 3, n is 4, extra is min(6, 3) = 3, the count is 7 and
  // the position advances by 4.
  std::size_t extra = std::min(size - n, stream->overdelivery);
  if (extra != 0) std::memset(static_cast<char*>(buffer) + n, kGarbage, extra);
  *count = n + extra;
  return nullptr;
}

KOBError Write(KOBStream handle, const void* bytes, std::size_t count) {
  CountCall();
  if (FaultFires(StreamOp::Write)) return FireFault(StreamOp::Write);
  // The common case: a short piece for a memory stream written at its end,
  // with room. Everything else is a tail call, so this path saves no
  // registers.
  Stream* stream = StreamOf(handle);
  // The null tests must precede the append, which uses all three pointers. When the short append
  // declines, the position is untouched and WriteSlowly starts from the same place.
  if (count <= StreamBytes::kShortPiece && stream != nullptr &&
      stream->content != nullptr && bytes != nullptr &&
      stream->content->TryAppendShort(
          static_cast<std::size_t>(stream->position), bytes, count)) {
    stream->position += static_cast<std::int64_t>(count);
    return nullptr;
  }
  return WriteSlowly(stream, bytes, count);
}

KOBError CreateIndependentlyRewindableStream(KOBStream handle, KOBStream* out) {
  CountCall();
  return CreateIndependent(handle, out);
}

// Neither counted as a stream operation nor subject to injected faults. It succeeds even when the
// first bytes were given up; the next Read then reports that.
KOBError Rewind(KOBStream handle) {
  CountCall();
  Stream* stream = StreamOf(handle);
  if (stream == nullptr) return NewHostError("not a host stream");
  stream->position = 0;
  return nullptr;
}

KOBError CreateIndependentlyPositionableStream(KOBStream handle,
                                               KOBStream* out) {
  CountCall();
  return CreateIndependent(handle, out);
}

// The position answered is absolute, so it can be handed back to Seek with KOB_SEEK_FROM_START.
KOBError Mark(KOBStream handle, std::int64_t* position) {
  CountCall();
  if (FaultFires(StreamOp::Mark)) return FireFault(StreamOp::Mark);
  Stream* stream = StreamOf(handle);
  if (stream == nullptr) return NewHostError("not a host stream");
  if (position == nullptr) return NewHostError("no place for the position");
  *position = stream->position;
  return nullptr;
}

KOBError Seek(KOBStream handle, std::int64_t offset, std::int32_t origin) {
  CountCall();
  if (FaultFires(StreamOp::Seek)) return FireFault(StreamOp::Seek);
  Stream* stream = StreamOf(handle);
  if (stream == nullptr) return NewHostError("not a host stream");
  std::int64_t base = 0;
  if (origin == KOB_SEEK_FROM_END) {
    base = static_cast<std::int64_t>(stream->Size());
  } else if (origin != KOB_SEEK_FROM_START) {
    return NewHostError("unknown seek origin");
  }
  // For a 10-byte stream sought from the end, offset -3 gives position 7, -11 is refused because
  // it is below -10, and 5 gives 15, past the end. From the start the base is 0, so any negative
  // offset is refused. The position stays unchanged on an error.
  if (offset < -base) return NewHostError("seek before the start");
  stream->position = base + offset;
  return nullptr;
}

}  // namespace stream_methods

namespace {

std::vector<Method> Methods(bool simple, bool rewindable, bool positionable) {
// Each row ends in a comma, so a method list macro expands straight into a braced initializer
// list.
#define PDFHOST_ROW(name, type) PDFHOST_METHOD(stream_methods, name, type),
  std::vector<Method> methods;
  if (simple)
    methods.insert(methods.end(), {KOB_SIMPLE_STREAM_METHODS(PDFHOST_ROW)});
  if (rewindable) {
    methods.insert(methods.end(), {KOB_REWINDABLE_STREAM_METHODS(PDFHOST_ROW)});
  }
  if (positionable) {
    methods.insert(methods.end(),
                   {KOB_POSITIONABLE_STREAM_METHODS(PDFHOST_ROW)});
  }
#undef PDFHOST_ROW
  return methods;
}

}  // namespace

namespace stream_factory_interface {

KOBError NewPositionableMemoryStream(KOBStream* out) {
  CountCall();
  if (out == nullptr) return NewHostError("no place for the stream");
  *out = nullptr;
  if (ShouldFail(Resource::Stream)) return OutOfMemoryError();
  std::unique_ptr<Stream> stream = NewMemory({});
  // The exchange disarms the sink, so it serves this one stream only. A call failed by ShouldFail
  // above returns earlier and leaves the sink armed for the next attempt.
  if (armedSpool()) stream->content->SpoolTo(std::exchange(armedSpool(), {}));
  return Deliver(out, types().memory, std::move(stream));
}

KOBError NewPositionableBufferStream(KOBStream* out, KOBSharedBuffer buffer) {
  CountCall();
  if (out == nullptr) return NewHostError("no place for the stream");
  *out = nullptr;
  // The stream needs a reference of its own, apart from the caller's. A null answer is how a
  // handle that is no valid buffer shows itself.
  if (BufferAddRef(buffer) == nullptr) {
    return NewHostError("invalid shared buffer");
  }
  auto stream = std::make_unique<Stream>();
  // From here the stream owns the reference, so the failing return below gives it back through the
  // destructor.
  stream->buffer = buffer;
  stream->overdelivery = ops().overdelivery;
  if (ShouldFail(Resource::Stream)) return OutOfMemoryError();
  return Deliver(out, types().buffer, std::move(stream));
}

// Answers an error for every call, but still clears the result first so that the caller is not
// left with an old handle.
KOBError NewPositionableFileStream(KOBStream* out, const char*, std::int32_t) {
  CountCall();
  if (out != nullptr) *out = nullptr;
  return NewHostError("file streams are not supported by this host");
}

KOBError NewClientSimpleStream(KOBStream* out, void*, const KOBProc*) {
  CountCall();
  if (out != nullptr) *out = nullptr;
  return NewHostError("client streams are not supported by this host");
}

KOBError NewClientRewindableStream(KOBStream* out, void*, const KOBProc*) {
  CountCall();
  if (out != nullptr) *out = nullptr;
  return NewHostError("client streams are not supported by this host");
}

KOBError NewClientPositionableStream(KOBStream* out, void*, const KOBProc*) {
  CountCall();
  if (out != nullptr) *out = nullptr;
  return NewHostError("client streams are not supported by this host");
}

}  // namespace stream_factory_interface

std::vector<Method> StreamFactoryInterfaceMethods() {
#define PDFHOST_ROW(name, type) \
  PDFHOST_METHOD(stream_factory_interface, name, type),
  return {KOB_STREAM_FACTORY_INTERFACE_METHODS(PDFHOST_ROW)};
#undef PDFHOST_ROW
}

// Also disarms the spool sink, so that one left unused does not catch a later memory stream.
void ResetStreams() {
  StreamOps& o = ops();
  o.counts.fill(0);
  o.failAt.fill(0);
  o.overdelivery = 0;
  armedSpool() = nullptr;
}

}  // namespace internal

void FailNthStreamOp(StreamOp op, std::uint64_t n) {
  internal::StreamOps& o = internal::ops();
  auto i = static_cast<std::size_t>(op);
  // Turns a relative n into an absolute count: after 5 calls, n = 2 stores 7, so the second call
  // from now fails. With n = 0 a pending fault is cancelled.
  o.failAt[i] = n == 0 ? 0 : o.counts[i] + n;
}

// Counts since the last reset, including calls that failed.
std::uint64_t StreamOpCount(StreamOp op) {
  return internal::ops().counts[static_cast<std::size_t>(op)];
}

// Affects streams made from now on. An independent stream copies its source's value instead of
// this one.
void SetStreamOverdelivery(std::size_t extra) {
  internal::ops().overdelivery = extra;
}

// The caller gets one reference to release, whereas factory streams start with none. An armed
// spool sink is left alone, and std::bad_alloc can leave this function.
KOBStream NewMemoryStream(const std::string& bytes) {
  return internal::Wrap(internal::types().memory, internal::NewMemory(bytes),
                        1);
}

KOBStream NewStreamLacking(MethodSet missing, const std::string& bytes) {
  return internal::Wrap(
      internal::types().lacking[static_cast<std::size_t>(missing)],
      internal::NewMemory(bytes), 1);
}

// Gives the text regardless of the position and without moving it. A handle that is no stream
// gives an empty string, just as an empty stream does.
std::string StreamContents(KOBStream stream) {
  internal::Stream* found = internal::StreamOf(stream);
  return found != nullptr ? found->Text() : std::string();
}

void SpoolNextMemoryStream(SpoolSink sink) {
  internal::armedSpool() = std::move(sink);
}

void CancelSpool() { internal::armedSpool() = nullptr; }

// Acts on the shared bytes, so every stream created from this one is affected too. Buffer streams
// and handles that are no stream are ignored.
void GiveUpBytesOnceRead(KOBStream stream) {
  internal::Stream* found = internal::StreamOf(stream);
  if (found != nullptr && found->content != nullptr) {
    found->content->GiveUpOnceRead();
  }
}

bool IsSpooled(KOBStream stream) {
  internal::Stream* found = internal::StreamOf(stream);
  return found != nullptr && found->content != nullptr &&
         found->content->Spooled();
}

bool FinishSpool(KOBStream stream) {
  // IsSpooled has already established that the stream and its content exist, so both are used here
  // without another test.
  return IsSpooled(stream) && internal::StreamOf(stream)->content->Flush();
}

// Reports the capacity held rather than the length of the text; buffer streams count as 0 because
// they hold no bytes of their own.
std::size_t StreamBytesHeld(KOBStream stream) {
  internal::Stream* found = internal::StreamOf(stream);
  return found != nullptr && found->content != nullptr
             ? found->content->Capacity()
             : 0;
}

}  // namespace pdfhost
