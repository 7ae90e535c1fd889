// CKOBSharedBuffer: one reference per holder, adopted bytes freed exactly
// once whatever happens, and the shared-buffer interface bound on first use.
#include "binding/shared_buffer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <new>
#include <string>
#include <utility>

#include "binding/errors.h"
#include "binding/memory_blocks.h"
#include "pdfsettings/host_procedures.h"
#include "support/component_test.h"

namespace {

using namespace KOB_T_NMT;

// A host buffer holding text, with one reference for the caller.
KOBSharedBuffer RawBuffer(const std::string& text) {
  const pdfhost::SharedBuffProcs buffers;
  // No data pointer is given, so the text is copied into the new buffer below.
  KOBSharedBuffer buffer =
      buffers.NewBuffer(text.size(), nullptr, nullptr, nullptr, 0);
  // Copies the characters without a terminator; the length is known only from the buffer's size.
  std::memcpy(buffers.GetBuffer(buffer), text.data(), text.size());
  return buffer;
}

void RawRelease(KOBSharedBuffer buffer) {
  pdfhost::SharedBuffProcs().Release(buffer);
}

// Takes the length from Size(), since the bytes need not end in a zero.
std::string Text(const CKOBSharedBuffer& buffer) {
  return std::string(static_cast<const char*>(buffer.Bytes()), buffer.Size());
}

class SharedBufferTest : public ComponentTest {};

TEST_F(SharedBufferTest, ABufferMadeFromAByteBlockAdoptsItsBytes) {
  CKOBByteBlock block("settings", 8);
  // Noted before the move, because block is empty afterwards. Finding the same address in the
  // buffer shows that the bytes were adopted and not copied.
  const void* bytes = block.Bytes();
  {
    CKOBSharedBuffer buffer(std::move(block));
    EXPECT_TRUE(block.IsEmpty());
    EXPECT_EQ(buffer.Bytes(), bytes);
    EXPECT_EQ(buffer.Size(), 8u);
    EXPECT_EQ(Text(buffer), "settings");
    EXPECT_EQ(pdfhost::Live().buffers, 1u);
    EXPECT_EQ(pdfhost::Live().blocks, 1u);
  }
  // The host freed the bytes with the component's free procedure.
  EXPECT_EQ(pdfhost::Live().buffers, 0u);
  EXPECT_EQ(pdfhost::Live().blocks, 0u);
}

TEST_F(SharedBufferTest, ARefusedBufferFreesTheBytesAtOnce) {
  CKOBByteBlock block(std::size_t{16});
  pdfhost::FailNth(pdfhost::Resource::Buffer, 1);
  try {
    CKOBSharedBuffer buffer(std::move(block));
    FAIL() << "made a buffer";
  } catch (const std::bad_alloc& e) {
    EXPECT_STREQ(e.what(), "bad allocation");
  }
  // The bytes had already left the block when the host refused the buffer, so the failed
  // constructor had to free them. If block still held them, its destructor would free them a
  // second time.
  EXPECT_TRUE(block.IsEmpty());
  EXPECT_EQ(pdfhost::Live().blocks, 0u);
}

TEST_F(SharedBufferTest, MakingFromABlockLeavesNothingWhateverFails) {
  const SweepResult sweep = SweepFaults(pdfhost::Resource::Any, [] {
    CKOBByteBlock block("abc", 3);
    CKOBSharedBuffer buffer(std::move(block));
    EXPECT_EQ(Text(buffer), "abc");
  });
  // Makes sure the sweep met at least one failure, or the loop would prove nothing.
  EXPECT_FALSE(sweep.failures.empty());
  for (const SweepFailure& failure : sweep.failures) {
    EXPECT_EQ(failure.what, "bad allocation") << failure;
  }
}

TEST_F(SharedBufferTest, ShareTakesANewReferenceAndAdoptTakesTheCallers) {
  KOBSharedBuffer raw = RawBuffer("path");
  {
    // Share raises the count from 1 to 2, and the raw release below brings it back to 1.
    CKOBSharedBuffer shared = CKOBSharedBuffer::Share(raw);
    RawRelease(raw);  // the holder's own reference keeps the buffer
    EXPECT_EQ(pdfhost::Live().buffers, 1u);
    EXPECT_EQ(Text(shared), "path");
  }
  EXPECT_EQ(pdfhost::Live().buffers, 0u);

  {
    // Adopt adds no reference of its own. If it did, the one from RawBuffer would never be
    // released and the buffer would still be live after the scope.
    CKOBSharedBuffer adopted = CKOBSharedBuffer::Adopt(RawBuffer("mine"));
    EXPECT_EQ(Text(adopted), "mine");
  }
  EXPECT_EQ(pdfhost::Live().buffers, 0u);
}

TEST_F(SharedBufferTest, NullHandlesGiveEmptyHolders) {
  // A null handle gives an empty holder here, whereas CKOBPositionableStream throws on one.
  EXPECT_TRUE(CKOBSharedBuffer::Share(nullptr).IsEmpty());
  EXPECT_TRUE(CKOBSharedBuffer::Adopt(nullptr).IsEmpty());
  CKOBSharedBuffer empty;
  CKOBSharedBuffer copy(empty);
  EXPECT_TRUE(copy.IsEmpty());
  EXPECT_EQ(copy.Size(), 0u);
}

TEST_F(SharedBufferTest, CopiesShareAndAssignmentGivesTheOldBufferBack) {
  CKOBSharedBuffer first = CKOBSharedBuffer::Adopt(RawBuffer("one"));
  CKOBSharedBuffer second = CKOBSharedBuffer::Adopt(RawBuffer("two"));
  {
    CKOBSharedBuffer copy(first);
    EXPECT_EQ(copy.Handle(), first.Handle());
    first = second;  // "one" lives on in the copy
    // "one" is now held by copy alone and "two" by both first and second.
    EXPECT_EQ(pdfhost::Live().buffers, 2u);
    EXPECT_EQ(Text(copy), "one");
    EXPECT_EQ(Text(first), "two");
  }
  EXPECT_EQ(pdfhost::Live().buffers, 1u);
  // Self-assignment has to keep the references balanced. If it dropped one too many, clearing
  // second below would free "two" while moved still holds it, and the live count would be 0
  // instead of 1.
  first = first;
  CKOBSharedBuffer moved(std::move(first));
  EXPECT_TRUE(first.IsEmpty());
  second = CKOBSharedBuffer();
  EXPECT_EQ(pdfhost::Live().buffers, 1u);
  EXPECT_EQ(Text(moved), "two");
}

TEST_F(SharedBufferTest, AllocatedBuffersAreTheHostsBytes) {
  CKOBSharedBuffer buffer = CKOBSharedBuffer::Allocate(5);
  ASSERT_EQ(buffer.Size(), 5u);
  std::memcpy(buffer.Bytes(), "hello", 5);
  EXPECT_EQ(Text(buffer), "hello");
  // The storage counts as a host buffer and not as a broker block, unlike bytes adopted from a
  // CKOBByteBlock.
  EXPECT_EQ(pdfhost::Live().blocks, 0u);

  pdfhost::FailNth(pdfhost::Resource::Buffer, 1);
  EXPECT_THROW(CKOBSharedBuffer::Allocate(5), std::bad_alloc);
}

TEST_F(SharedBufferTest, DetachHandsTheReferenceToTheCaller) {
  CKOBSharedBuffer buffer = CKOBSharedBuffer::Adopt(RawBuffer("folder"));
  // Detach empties the holder without releasing, so the buffer stays live until the caller returns
  // the reference; dropping the handle would leak it.
  KOBSharedBuffer handle = buffer.Detach();
  EXPECT_TRUE(buffer.IsEmpty());
  EXPECT_EQ(pdfhost::Live().buffers, 1u);
  RawRelease(handle);
  EXPECT_EQ(pdfhost::Live().buffers, 0u);
}

TEST_F(SharedBufferTest, AnInterfaceThatCannotBeBoundIsMissing) {
  // Made while the interface is still available. It lives to the end of the test, so its release
  // runs after the component has been initialized again.
  CKOBSharedBuffer kept = CKOBSharedBuffer::Allocate(1);
  PDFSettingsTerminate();
  pdfhost::BumpUnregisterCount();
  try {
    CKOBSharedBuffer::Allocate(1);
    FAIL() << "made a buffer without the interface";
  } catch (const CKOBError& e) {
    EXPECT_STREQ(e.what(), "Missing Interface");
    EXPECT_STREQ(e.Component(), "KOB");
  }
  CKOBByteBlock block(std::size_t{4});
  // The constructor takes the bytes even though the interface cannot be bound, so it has to free
  // them itself before the error leaves. The count below is read while block is still in scope, so
  // its destructor cannot hide a leak.
  EXPECT_THROW(CKOBSharedBuffer{std::move(block)}, CKOBError);
  EXPECT_EQ(pdfhost::Live().blocks, 0u) << "the adopted bytes leaked";
  // Has to come last: the calls above need the component down, and the release of kept needs it
  // up.
  ASSERT_EQ(PDFSettingsInitialize(pdfhost::Lookup()), 1);
}

}  // namespace
