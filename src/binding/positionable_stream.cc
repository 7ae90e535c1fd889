/*
 * Keeps a host stream referenced and resolves its three method tables before any call goes through
 * it. The factories pass what the host made to the constructor, which takes the reference and then
 * fetches the tables, so a holder with a stream has every table set. Copies reuse the tables,
 * since the stream is the same. A null handle tells the destructor and GiveUp that there is
 * nothing to give back.
 */
#include "binding/positionable_stream.h"

#include <utility>

#include "binding/errors.h"
#include "binding/host_calls.h"
#include "binding/interface_tables.h"

namespace KOB_T_NMT {

CKOBPositionableStream CKOBPositionableStream::NewMemoryStream() {
  KOBStream made = nullptr;
  // With no factory interface the handle stays null, and the constructor answers that with
  // "invalid container".
  if (const StreamFactoryTable* factory = StreamFactoryInterface()) {
    CheckHostError(factory->NewPositionableMemoryStream()(&made));
  }
  return CKOBPositionableStream(made);
}

CKOBPositionableStream CKOBPositionableStream::OverBuffer(
    const CKOBSharedBuffer& buffer) {
  KOBStream made = nullptr;
  if (const StreamFactoryTable* factory = StreamFactoryInterface()) {
    CheckHostError(
        factory->NewPositionableBufferStream()(&made, buffer.Handle()));
  }
  return CKOBPositionableStream(made);
}

CKOBPositionableStream::CKOBPositionableStream(KOBStream stream)
    : stream_(HostAddRefContainer(stream)) {
  if (stream_ == nullptr) ThrowFrameError(kInvalidContainer);
  try {
    simple_ = GetSimpleStreamMethods(stream_);
    if (!simple_) ThrowFrameError(kInvalidContainer);
    rewindable_ = GetRewindableStreamMethods(stream_);
    if (!rewindable_) ThrowFrameError(kInvalidContainer);
    positionable_ = GetPositionableStreamMethods(stream_);
    if (!positionable_) ThrowFrameError(kInvalidContainer);
  } catch (...) {
    // The destructor does not run for an object whose constructor throws, so the reference taken
    // above is given back by hand.
    HostReleaseContainer(stream_);
    throw;
  }
}

CKOBPositionableStream::CKOBPositionableStream(
    const CKOBPositionableStream& other)
    : simple_(other.simple_),
      rewindable_(other.rewindable_),
      positionable_(other.positionable_) {
  if (other.stream_ == nullptr) return;
  stream_ = HostAddRefContainer(other.stream_);
  if (stream_ == nullptr) ThrowFrameError(kInvalidContainer);
}

CKOBPositionableStream& CKOBPositionableStream::operator=(
    const CKOBPositionableStream& other) {
  // Copying first means that a failed reference leaves this holder unchanged. The move then swaps,
  // so the old reference ends up in copy and is given back on return.
  CKOBPositionableStream copy(other);
  *this = std::move(copy);
  return *this;
}

CKOBPositionableStream::CKOBPositionableStream(
    CKOBPositionableStream&& other) noexcept
    : stream_(std::exchange(other.stream_, nullptr)),
      simple_(std::exchange(other.simple_, {})),
      rewindable_(std::exchange(other.rewindable_, {})),
      positionable_(std::exchange(other.positionable_, {})) {}

// After the swap the source holds what this holder had, and gives it back when it is destroyed.
CKOBPositionableStream& CKOBPositionableStream::operator=(
    CKOBPositionableStream&& other) noexcept {
  if (this != &other) {
    std::swap(stream_, other.stream_);
    std::swap(simple_, other.simple_);
    std::swap(rewindable_, other.rewindable_);
    std::swap(positionable_, other.positionable_);
  }
  return *this;
}

CKOBPositionableStream::~CKOBPositionableStream() {
  if (stream_ != nullptr) HostReleaseContainer(stream_);
}

KOBStream CKOBPositionableStream::GiveUp() noexcept {
  if (stream_ != nullptr) HostDecrementWithoutDelete(stream_);
  simple_ = {};
  rewindable_ = {};
  positionable_ = {};
  // Clearing the handle keeps the destructor from giving the same reference back twice.
  return std::exchange(stream_, nullptr);
}

}  // namespace KOB_T_NMT
