// CKOBSharedBuffer: a holder of one reference to a host shared buffer, with
// the buffer's bytes and byte count.
//
// Ownership: a holder that is not empty owns one reference. Copies share the
// buffer (AddRef); assignment takes the new reference before it gives the old
// one back; destruction calls Release, unless that procedure is no longer
// bound (it does nothing after process detach). Moving hands the reference
// over and leaves the source empty.
//
// Bytes handed over from a byte block are adopted by the host buffer together
// with FreeBrokerBytes, which gives them back to the broker's Free when the
// buffer goes.
//
// Failure: making a holder binds the shared-buffer interface if needed and
// raises the CKOBError "Missing Interface" when it cannot; a buffer the host
// will not make raises std::bad_alloc ("bad allocation"); a handle the host
// will not reference raises the CKOBError "invalid container". A holder
// whose making fails gives back everything it had taken, adopted bytes
// included.
// Threads: none of its own.
#ifndef PDFSETTINGS_BINDING_SHARED_BUFFER_H
#define PDFSETTINGS_BINDING_SHARED_BUFFER_H

#include <cstddef>

#include "binding/memory_blocks.h"
#include "pdfsettings/kob_abi.h"

namespace KOB_T_NMT {

// The free procedure the component hands to NewBuffer with bytes it
// allocated from the broker: gives them back with Free.
void FreeBrokerBytes(void* bytes, void* context);

class CKOBSharedBuffer {
 public:
  CKOBSharedBuffer() noexcept = default;

  // Takes over the caller's reference to buffer; null gives an empty holder
  // (the interface is still bound first).
  static CKOBSharedBuffer Adopt(KOBSharedBuffer buffer);
  // Takes a new reference to buffer; null gives an empty holder.
  static CKOBSharedBuffer Share(KOBSharedBuffer buffer);
  // A new buffer of size bytes that the host allocates, for the caller to
  // fill through Bytes().
  static CKOBSharedBuffer Allocate(std::size_t size);

  // A new buffer that adopts the block's bytes; the block is left empty,
  // also when making the buffer fails (the bytes are then freed at once).
  explicit CKOBSharedBuffer(CKOBByteBlock&& block);

  CKOBSharedBuffer(const CKOBSharedBuffer& other);
  CKOBSharedBuffer& operator=(const CKOBSharedBuffer& other);
  CKOBSharedBuffer(CKOBSharedBuffer&& other) noexcept;
  CKOBSharedBuffer& operator=(CKOBSharedBuffer&& other) noexcept;
  ~CKOBSharedBuffer();

  KOBSharedBuffer Handle() const noexcept { return buffer_; }
  void* Bytes() const noexcept { return bytes_; }
  std::size_t Size() const noexcept { return size_; }
  bool IsEmpty() const noexcept { return buffer_ == nullptr; }

  // Gives up the holder's reference to the caller (a procedure that returns
  // the buffer with a reference for its caller) and leaves the holder empty.
  KOBSharedBuffer Detach() noexcept;

 private:
  CKOBSharedBuffer(KOBSharedBuffer buffer, void* bytes,
                   std::size_t size) noexcept;

  KOBSharedBuffer buffer_ = nullptr;
  void* bytes_ = nullptr;
  std::size_t size_ = 0;
};

}  // namespace KOB_T_NMT

#endif  // PDFSETTINGS_BINDING_SHARED_BUFFER_H
