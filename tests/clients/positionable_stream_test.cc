// CKOBPositionableStream: streams made by the factory, over a shared buffer
// or passed in by the host; one reference per holder; the three method sets
// a stream type must answer; host errors of the stream procedures raised.
#include "binding/positionable_stream.h"

#include <gtest/gtest.h>

#include <cstring>
#include <exception>
#include <functional>
#include <iterator>
#include <string>
#include <utility>

#include "binding/errors.h"
#include "binding/memory_blocks.h"
#include "binding/shared_buffer.h"
#include "pdfsettings/host_procedures.h"
#include "support/component_test.h"

namespace {

using namespace KOB_T_NMT;

// Exercises CKOBPositionableStream over streams from the factory, over a shared buffer and over
// streams made by the host, checking reference counts, live resources and errors. Handles that a
// test gets straight from the host carry the test's own reference, which goes back through
// RawRelease, while holders give theirs back when they leave scope. Tests that arm a stream
// failure or shut the component down have to restore the normal state before they end.
void RawRelease(KOBContainer container) {
  pdfhost::ContainerProcs().Release(container);
}

// Reads from the current position to the end, so a caller that has just written has to seek first.
// A count below the four bytes asked for marks the end: 14 bytes arrive as 4, 4, 4 and 2. A length
// that is a multiple of four takes one more read, which returns 0.
std::string ReadAll(CKOBPositionableStream& stream) {
  std::string text;
  char chunk[4];
  for (;;) {
    const std::size_t count = stream.Read(chunk, sizeof chunk);
    text.append(chunk, count);
    if (count < sizeof chunk) return text;
  }
}

class PositionableStreamTest : public ComponentTest {};

TEST_F(PositionableStreamTest, AMemoryStreamIsWrittenSeekedAndRead) {
  CKOBPositionableStream stream = CKOBPositionableStream::NewMemoryStream();
  EXPECT_EQ(HostRefCount(stream.Handle()), 1);
  stream.Write("<<\r\n", 4);
  stream.Write(">> setkalderparams\r\n", 20);
  // 4 + 20 bytes written put the position at 24, the end of the stream, so the seek below is
  // needed before reading.
  EXPECT_EQ(stream.Mark(), 24);
  stream.Seek(0, KOB_SEEK_FROM_START);
  EXPECT_EQ(stream.Mark(), 0);
  EXPECT_EQ(ReadAll(stream), "<<\r\n>> setkalderparams\r\n");
  stream.Seek(0, KOB_SEEK_FROM_END);
  EXPECT_EQ(stream.Mark(), 24);
  EXPECT_EQ(pdfhost::StreamContents(stream.Handle()),
            "<<\r\n>> setkalderparams\r\n");
}

TEST_F(PositionableStreamTest, AStreamOverABufferKeepsItsOwnReference) {
  CKOBPositionableStream stream;
  {
    CKOBSharedBuffer buffer(CKOBByteBlock("/Binding /Left", 14));
    // Assigned to the outer holder, so the stream outlives the buffer's holder; the one live
    // buffer counted below is then kept by the stream alone.
    stream = CKOBPositionableStream::OverBuffer(buffer);
  }
  EXPECT_EQ(pdfhost::Live().buffers, 1u);
  EXPECT_EQ(ReadAll(stream), "/Binding /Left");
  // The buffer adopted the block's bytes; they go with the stream (the other
  // blocks are the stream type's method-table entries).
  const std::size_t blocks = pdfhost::Live().blocks;
  // Assigning an empty holder drops the last reference to the stream, which lets go of the buffer,
  // which in turn frees the adopted bytes.
  stream = CKOBPositionableStream();
  EXPECT_EQ(pdfhost::Live().buffers, 0u);
  EXPECT_EQ(pdfhost::Live().blocks, blocks - 1);
}

TEST_F(PositionableStreamTest, AHostStreamIsTakenWithANewReference) {
  KOBStream hostStream = pdfhost::NewMemoryStream("abc");
  {
    // The constructor adds a reference to the test's own, making 2, so the host's handle stays
    // valid after the holders are gone.
    CKOBPositionableStream stream(hostStream);
    EXPECT_EQ(HostRefCount(hostStream), 2);
    CKOBPositionableStream copy(stream);
    EXPECT_EQ(HostRefCount(hostStream), 3);
    // A move hands the reference over, so the count stays at 3 and the source is left empty.
    CKOBPositionableStream moved(std::move(copy));
    EXPECT_EQ(HostRefCount(hostStream), 3);
    EXPECT_TRUE(copy.IsEmpty());
    // Copies share the stream, and so its position.
    EXPECT_EQ(ReadAll(moved), "abc");
    EXPECT_EQ(stream.Mark(), 3);
    // The move emptied copy, so this assignment has nothing to release and only adds one: the
    // test, stream, moved and copy make 4.
    copy = stream;
    EXPECT_EQ(HostRefCount(hostStream), 4);
  }
  EXPECT_EQ(HostRefCount(hostStream), 1);
  RawRelease(hostStream);
}

TEST_F(PositionableStreamTest,
       GiveUpLeavesTheStreamWithoutTheHoldersReference) {
  CKOBPositionableStream stream = CKOBPositionableStream::NewMemoryStream();
  // The reference is dropped without destroying the stream, so the handle is still usable at a
  // count of 0. Nobody owns it until another holder takes it, and that holder then releases it as
  // usual.
  KOBStream handle = stream.GiveUp();
  EXPECT_TRUE(stream.IsEmpty());
  EXPECT_EQ(HostRefCount(handle), 0);
  CKOBPositionableStream retaken(handle);  // as the host's caller takes it
  EXPECT_EQ(HostRefCount(handle), 1);
}

TEST_F(PositionableStreamTest, AStreamTypeMustAnswerAllThreeMethodSets) {
  for (pdfhost::MethodSet missing :
       {pdfhost::MethodSet::SimpleStream, pdfhost::MethodSet::RewindableStream,
        pdfhost::MethodSet::PositionableStream}) {
    SCOPED_TRACE(static_cast<int>(missing));
    // Each round leaves out one method set, so a check that skips any of the three would let a
    // stream through.
    KOBStream hostStream = pdfhost::NewStreamLacking(missing, "abc");
    try {
      CKOBPositionableStream stream(hostStream);
      ADD_FAILURE() << "wrapped a stream lacking a method set";
    } catch (const CKOBError& e) {
      EXPECT_STREQ(e.what(), "invalid container");
    }
    // Only the test's reference is left, so the failed constructor kept none of its own.
    EXPECT_EQ(HostRefCount(hostStream), 1);
    RawRelease(hostStream);
  }
}

TEST_F(PositionableStreamTest, ANullStreamIsAnInvalidContainer) {
  try {
    CKOBPositionableStream stream(nullptr);
    FAIL() << "wrapped null";
  } catch (const CKOBError& e) {
    EXPECT_STREQ(e.what(), "invalid container");
  }
}

TEST_F(PositionableStreamTest, AnEmptyHolderRefusesStreamOperations) {
  CKOBPositionableStream empty;
  char byte;
  // Operations on an empty holder throw CKOBError instead of passing a null handle on, yet copying
  // one is allowed and gives another empty holder.
  EXPECT_THROW(empty.Read(&byte, 1), CKOBError);
  EXPECT_THROW(empty.Write("x", 1), CKOBError);
  EXPECT_THROW(empty.Mark(), CKOBError);
  EXPECT_THROW(empty.Seek(0, KOB_SEEK_FROM_START), CKOBError);
  CKOBPositionableStream copy(empty);
  EXPECT_TRUE(copy.IsEmpty());
}

TEST_F(PositionableStreamTest, StreamProcedureErrorsAreRaised) {
  // Pairs a stream operation to fail with a call that reaches it.
  struct Case {
    pdfhost::StreamOp op;
    std::function<void(CKOBPositionableStream&)> call;
  };
  const Case cases[] = {
      {pdfhost::StreamOp::Read,
       [](CKOBPositionableStream& s) {
         char chunk[8];
         s.Read(chunk, sizeof chunk);
       }},
      {pdfhost::StreamOp::Write,
       [](CKOBPositionableStream& s) { s.Write("x", 1); }},
      {pdfhost::StreamOp::Mark, [](CKOBPositionableStream& s) { s.Mark(); }},
      {pdfhost::StreamOp::Seek,
       [](CKOBPositionableStream& s) { s.Seek(0, KOB_SEEK_FROM_END); }},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    // A fresh stream for each case keeps position and contents from carrying over.
    CKOBPositionableStream stream = CKOBPositionableStream::NewMemoryStream();
    // Armed after the stream is made, so the first operation counted is the one under test.
    pdfhost::FailNthStreamOp(cases[i].op, 1);
    try {
      cases[i].call(stream);
      ADD_FAILURE() << "the stream procedure succeeded";
    } catch (const CKOBError& e) {
      EXPECT_STREQ(e.what(), "stream I/O error");
    }
    // Zero leaves no failure armed for this operation. Without it a failure could reach the
    // repeated call or a later test.
    pdfhost::FailNthStreamOp(cases[i].op, 0);
    cases[i].call(stream);  // the next call succeeds again
  }
}

TEST_F(PositionableStreamTest, MakingAStreamLeavesNothingWhateverFails) {
  // The body makes a stream from the factory, a byte block, a buffer and a stream over that
  // buffer, so the sweep can strike in each of these steps.
  const SweepResult sweep = SweepFaults(pdfhost::Resource::Any, [] {
    CKOBPositionableStream stream = CKOBPositionableStream::NewMemoryStream();
    stream.Write("abc", 3);
    CKOBSharedBuffer buffer(CKOBByteBlock("xyz", 3));
    CKOBPositionableStream overBuffer =
        CKOBPositionableStream::OverBuffer(buffer);
    char bytes[3];
    EXPECT_EQ(overBuffer.Read(bytes, 3), 3u);
  });
  // An empty list would let the loop below pass without checking anything.
  EXPECT_FALSE(sweep.failures.empty());
  for (const SweepFailure& failure : sweep.failures) {
    EXPECT_EQ(failure.what, "bad allocation") << failure;
  }
}

TEST_F(PositionableStreamTest, WithoutAFactoryNoStreamIsMade) {
  PDFSettingsTerminate();
  pdfhost::BumpUnregisterCount();
  try {
    CKOBPositionableStream::NewMemoryStream();
    ADD_FAILURE() << "made a stream without the factory";
  } catch (const CKOBError& e) {
    EXPECT_STREQ(e.what(), "invalid container");
  }
  // The component's state outlives this test, so it has to be brought up again here; 1 means
  // success.
  ASSERT_EQ(PDFSettingsInitialize(pdfhost::Lookup()), 1);
}

}  // namespace
