/*
 * Ties references on host buffers to the lifetime of C++ holders. The making paths get the
 * interface table through SharedBuffInterface, which can throw, while copying and destruction use
 * the table as it is already bound. Bytes and size are cached when a holder is made and then
 * travel with the handle, so reading them needs no host call.
 */
#include "binding/shared_buffer.h"

#include <utility>

#include "binding/errors.h"
#include "binding/host_calls.h"
#include "binding/interface_tables.h"

namespace KOB_T_NMT {

void FreeBrokerBytes(void* bytes, void*) {
  if (bytes != nullptr) HostFree(bytes);
}

CKOBSharedBuffer::CKOBSharedBuffer(KOBSharedBuffer buffer, void* bytes,
                                   std::size_t size) noexcept
    : buffer_(buffer), bytes_(bytes), size_(size) {}

CKOBSharedBuffer CKOBSharedBuffer::Adopt(KOBSharedBuffer buffer) {
  SharedBuffTable& table = SharedBuffInterface();
  if (buffer == nullptr) return CKOBSharedBuffer();
  return CKOBSharedBuffer(buffer, table.GetBuffer()(buffer),
                          table.GetSize()(buffer));
}

CKOBSharedBuffer CKOBSharedBuffer::Share(KOBSharedBuffer buffer) {
  SharedBuffTable& table = SharedBuffInterface();
  if (buffer == nullptr) return CKOBSharedBuffer();
  KOBSharedBuffer shared = table.AddRef()(buffer);
  if (shared == nullptr) ThrowFrameError(kInvalidContainer);
  // Bytes and size are read through the handle AddRef answered, not the one passed in.
  return CKOBSharedBuffer(shared, table.GetBuffer()(shared),
                          table.GetSize()(shared));
}

CKOBSharedBuffer CKOBSharedBuffer::Allocate(std::size_t size) {
  SharedBuffTable& table = SharedBuffInterface();
  KOBSharedBuffer made = table.NewBuffer()(size, nullptr, nullptr, nullptr, 0);
  if (made == nullptr) ThrowBadAlloc();
  return CKOBSharedBuffer(made, table.GetBuffer()(made), size);
}

CKOBSharedBuffer::CKOBSharedBuffer(CKOBByteBlock&& block) {
  // The size must be read first, since TakeBytes leaves the block empty.
  const std::size_t size = block.Size();
  void* bytes = block.TakeBytes();
  SharedBuffTable* table = nullptr;
  try {
    table = &SharedBuffInterface();
    buffer_ = table->NewBuffer()(size, bytes, FreeBrokerBytes, nullptr, 0);
  } catch (...) {
    // Until NewBuffer succeeds the taken bytes belong to this constructor. No destructor runs for
    // an object whose constructor throws, so they must be freed here.
    FreeBrokerBytes(bytes, nullptr);
    throw;
  }
  if (buffer_ == nullptr) {
    FreeBrokerBytes(bytes, nullptr);
    ThrowBadAlloc();
  }
  bytes_ = table->GetBuffer()(buffer_);
  size_ = size;
}

CKOBSharedBuffer::CKOBSharedBuffer(const CKOBSharedBuffer& other)
    : bytes_(other.bytes_), size_(other.size_) {
  if (other.buffer_ == nullptr) return;
  // A holder with a buffer went through the accessor, so the table is bound.
  buffer_ = SharedBuffTableAsBound().AddRef()(other.buffer_);
  // Throwing here releases nothing, as no reference was taken and the destructor does not run.
  if (buffer_ == nullptr) ThrowFrameError(kInvalidContainer);
}

CKOBSharedBuffer& CKOBSharedBuffer::operator=(const CKOBSharedBuffer& other) {
  // The new reference is taken before anything changes, so a throw leaves this holder as it was
  // and self-assignment is harmless. The move then swaps, and the old reference goes when copy is
  // destroyed.
  CKOBSharedBuffer copy(other);
  *this = std::move(copy);
  return *this;
}

CKOBSharedBuffer::CKOBSharedBuffer(CKOBSharedBuffer&& other) noexcept
    : buffer_(std::exchange(other.buffer_, nullptr)),
      bytes_(std::exchange(other.bytes_, nullptr)),
      size_(std::exchange(other.size_, 0)) {}

CKOBSharedBuffer& CKOBSharedBuffer::operator=(
    CKOBSharedBuffer&& other) noexcept {
  if (this != &other) {
    std::swap(buffer_, other.buffer_);
    std::swap(bytes_, other.bytes_);
    std::swap(size_, other.size_);
  }
  return *this;
}

CKOBSharedBuffer::~CKOBSharedBuffer() {
  if (buffer_ == nullptr) return;
  const SharedBuffTable& table = SharedBuffTableAsBound();
  if (table.Release() != nullptr) table.Release()(buffer_);
}

KOBSharedBuffer CKOBSharedBuffer::Detach() noexcept {
  bytes_ = nullptr;
  size_ = 0;
  // With buffer_ null the destructor returns at once, so the reference passes to the caller
  // unreleased.
  return std::exchange(buffer_, nullptr);
}

}  // namespace KOB_T_NMT
