// CKOBPositionableStream: a holder of one reference to a host positionable
// stream, with the stream type's simple, rewindable and positionable method
// tables. The joboptions reader and writer read and write settings text
// through it.
//
// Ownership: a holder that is not empty owns one reference to the stream,
// given back with Release when it is destroyed. A copy takes a new reference
// to the same stream (the position is shared, not the holder); moving hands
// the reference over and leaves the source empty. A default holder is empty;
// its stream operations raise "invalid container". The method tables point
// into the method caches, which PDFSettingsTerminate empties: no holder
// outlives it.
//
// Failure: a factory call that returns an error object raises it (the
// broker's out-of-memory error as std::bad_alloc); a stream the host will not
// make or reference, or whose type lacks any method of the three sets, raises
// the CKOBError "invalid container". Making a holder that fails gives back
// the reference it had taken. Read, Write, Mark and Seek raise the error
// object the host returns.
// Threads: none of its own; one stream is used by one thread at a time.
#ifndef PDFSETTINGS_BINDING_POSITIONABLE_STREAM_H
#define PDFSETTINGS_BINDING_POSITIONABLE_STREAM_H

#include <cstddef>
#include <cstdint>

#include "binding/errors.h"
#include "binding/method_tables.h"
#include "binding/shared_buffer.h"
#include "pdfsettings/kob_abi.h"

namespace KOB_T_NMT {

class CKOBPositionableStream {
 public:
  CKOBPositionableStream() noexcept = default;

  // A new, empty memory stream from the stream factory.
  static CKOBPositionableStream NewMemoryStream();
  // A new stream reading the buffer's bytes; the host stream keeps its own
  // reference to the buffer.
  static CKOBPositionableStream OverBuffer(const CKOBSharedBuffer& buffer);
  // A stream the host passed in: takes a new reference to it.
  explicit CKOBPositionableStream(KOBStream stream);

  CKOBPositionableStream(const CKOBPositionableStream& other);
  CKOBPositionableStream& operator=(const CKOBPositionableStream& other);
  CKOBPositionableStream(CKOBPositionableStream&& other) noexcept;
  CKOBPositionableStream& operator=(CKOBPositionableStream&& other) noexcept;
  ~CKOBPositionableStream();

  // Reads up to size bytes into buffer; returns how many were read (fewer
  // than size only at the end of the stream).
  // The four stream calls are inline: the writer makes one Write per piece.
  std::size_t Read(void* buffer, std::size_t size) {
    CheckNotEmpty();
    std::size_t count = 0;
    CheckHostError(simple_.Read()(stream_, &count, buffer, size));
    return count;
  }
  void Write(const void* bytes, std::size_t count) {
    CheckNotEmpty();
    CheckHostError(simple_.Write()(stream_, bytes, count));
  }
  // The current position.
  int64_t Mark() {
    CheckNotEmpty();
    int64_t position = 0;
    CheckHostError(positionable_.Mark()(stream_, &position));
    return position;
  }
  // origin: KOB_SEEK_FROM_START or KOB_SEEK_FROM_END.
  void Seek(int64_t offset, int32_t origin) {
    CheckNotEmpty();
    CheckHostError(positionable_.Seek()(stream_, offset, origin));
  }

  KOBStream Handle() const noexcept { return stream_; }
  bool IsEmpty() const noexcept { return stream_ == nullptr; }

  // Gives up the holder's reference with DecrementWithoutDelete, for a
  // procedure that returns the stream without a reference for its caller;
  // returns the handle and leaves the holder empty.
  KOBStream GiveUp() noexcept;

 private:
  void CheckNotEmpty() const {
    if (stream_ == nullptr) ThrowFrameError(kInvalidContainer);
  }

  KOBStream stream_ = nullptr;
  SimpleStreamMethods simple_;
  RewindableStreamMethods rewindable_;
  PositionableStreamMethods positionable_;
};

}  // namespace KOB_T_NMT

#endif  // PDFSETTINGS_BINDING_POSITIONABLE_STREAM_H
