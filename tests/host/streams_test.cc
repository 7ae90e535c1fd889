/*
 * Checks the host's streams through the method pointers that MethodsOf fetches: memory streams,
 * streams over a shared buffer, and test variants that lack methods, overdeliver, fail on demand,
 * spool their bytes or give them up once read. The factory's streams start with no reference, so a
 * test takes one before using and releasing them, while those from NewMemoryStream and
 * NewStreamLacking are released without taking one. Expected failures go through a helper that
 * gives the error object back. Read loops share one rule: a count smaller than the block asked for
 * marks the end.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "pdfsettings/host.h"
#include "pdfsettings/host_procedures.h"
#include "stream_methods.h"
#include "support/host_test.h"

namespace {

int freeCalls = 0;

// Pairs with the malloc in BufferOf, and its count shows the moment the last reference to a buffer
// goes.
void CountingFree(void* bytes, void*) {
  ++freeCalls;
  std::free(bytes);
}

class StreamsTest : public HostTest {
 protected:
  void SetUp() override { freeCalls = 0; }

  // Takes a reference to a stream the factory made, as a component does.
  KOBStream Take(KOBStream stream) { return containers.AddRef(stream); }

  // Reads the count in place, without taking a reference that would change it. The stream must be
  // alive.
  std::int32_t Refs(KOBStream stream) {
    return *containers.DebugGetRefCountAddr(stream);
  }

  // Gives an expected error object back; false when there was none.
  bool Failed(KOBError error) {
    // A null error is the host's answer for success, so there is nothing to give back.
    if (error == nullptr) return false;
    errors.Release(error);
    return true;
  }

  // Reads from the current position, not from the start. A text that is a whole multiple of the
  // block takes one more read, which returns 0: 28 bytes in blocks of 4 are seven full reads and
  // an empty one. The block must not be 0, as the loop would then never see a short read.
  std::string ReadAll(KOBStream stream, std::size_t block) {
    StreamMethods m = MethodsOf(stream);
    std::string all;
    std::vector<char> buffer(block);
    std::size_t count = 0;
    do {
      EXPECT_EQ(m.Read(stream, &count, buffer.data(), block), nullptr);
      all.append(buffer.data(), count);
    } while (count == block);
    return all;
  }

  // The bytes are a malloc copy because CountingFree hands them to std::free. The caller owns the
  // one reference returned.
  KOBSharedBuffer BufferOf(const std::string& text) {
    void* bytes = std::malloc(text.size());
    std::memcpy(bytes, text.data(), text.size());
    return buffers.NewBuffer(text.size(), bytes, CountingFree, nullptr, 0);
  }

  pdfhost::ContainerProcs containers;
  pdfhost::ErrorProcs errors;
  pdfhost::SharedBuffProcs buffers;
  pdfhost::StreamFactoryProcs factory;
};

TEST_F(StreamsTest, FactoryStreamComesWithoutAReference) {
  KOBStream stream = nullptr;
  ASSERT_EQ(factory.NewPositionableMemoryStream(&stream), nullptr);
  ASSERT_NE(stream, nullptr);
  // With no reference yet the stream is alive all the same and shows up in the leak report. The
  // Take and Release below bring the count to 1 and back to 0, and only that destroys it.
  EXPECT_EQ(Refs(stream), 0);
  EXPECT_EQ(pdfhost::LeakReport(),
            "containers: 1 (KOBPositionableMemoryStream 1)\n");
  Take(stream);
  containers.Release(stream);
  EXPECT_EQ(pdfhost::Live().containers, 0u);
}

TEST_F(StreamsTest, WrittenBytesReadBackInFullBlocksUntilTheEnd) {
  KOBStream stream = nullptr;
  ASSERT_EQ(factory.NewPositionableMemoryStream(&stream), nullptr);
  Take(stream);
  StreamMethods m = MethodsOf(stream);
  std::string text(2500, 'a');
  // The repeating alphabet makes a lost or shifted piece visible, which a text of one letter would
  // hide.
  for (std::size_t i = 0; i < text.size(); ++i) text[i] = 'a' + i % 26;
  ASSERT_EQ(m.Write(stream, text.data(), 1000), nullptr);
  ASSERT_EQ(m.Write(stream, text.data() + 1000, 1500), nullptr);
  std::int64_t position = -1;
  ASSERT_EQ(m.Mark(stream, &position), nullptr);
  EXPECT_EQ(position, 2500);

  ASSERT_EQ(m.Seek(stream, 0, KOB_SEEK_FROM_START), nullptr);
  std::vector<char> block(1024);
  std::vector<std::size_t> counts;
  std::string back;
  std::size_t count = 0;
  do {
    ASSERT_EQ(m.Read(stream, &count, block.data(), block.size()), nullptr);
    counts.push_back(count);
    back.append(block.data(), count);
  } while (count == block.size());
  // 2500 bytes are two full blocks of 1024 and a rest of 452, whose short count ends the loop.
  EXPECT_EQ(counts, (std::vector<std::size_t>{1024, 1024, 452}));
  EXPECT_EQ(back, text);
  // Reading again at the end is a success with a count of 0, not an error.
  ASSERT_EQ(m.Read(stream, &count, block.data(), block.size()), nullptr);
  EXPECT_EQ(count, 0u);
  containers.Release(stream);
}

TEST_F(StreamsTest, SeekMovesFromStartOrEndAndRefusesTheRest) {
  KOBStream stream = pdfhost::NewMemoryStream("0123456789");
  StreamMethods m = MethodsOf(stream);
  struct Case {
    std::int64_t offset;
    std::int32_t origin;
    bool fails;
    std::int64_t position;
  };
  // The cases run in order on one stream, each starting where the last one left it. On 10 bytes,
  // -3 from the end gives 7. The three refused seeks expect 4, the position set before them, so a
  // failed seek must not move the stream. The last one goes past the end on purpose, for the read
  // and write after the loop.
  const Case cases[] = {
      {0, KOB_SEEK_FROM_END, false, 10},    {-3, KOB_SEEK_FROM_END, false, 7},
      {4, KOB_SEEK_FROM_START, false, 4},   {-1, KOB_SEEK_FROM_START, true, 4},
      {-11, KOB_SEEK_FROM_END, true, 4},    {0, 1, true, 4},
      {12, KOB_SEEK_FROM_START, false, 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.offset) + " from " +
                 std::to_string(c.origin));
    EXPECT_EQ(Failed(m.Seek(stream, c.offset, c.origin)), c.fails);
    std::int64_t position = -1;
    ASSERT_EQ(m.Mark(stream, &position), nullptr);
    EXPECT_EQ(position, c.position);
  }
  // Past the end nothing is read; writing there fills the gap with zeros.
  char byte = 0;
  // Starts at 1 so that the 0 expected below can only come from Read.
  std::size_t count = 1;
  ASSERT_EQ(m.Read(stream, &count, &byte, 1), nullptr);
  EXPECT_EQ(count, 0u);
  ASSERT_EQ(m.Write(stream, "!", 1), nullptr);
  // The write at position 12 of a 10-byte stream leaves zeros at 10 and 11. The length 13 is given
  // because the literal contains zero bytes, at which a plain string would end.
  EXPECT_EQ(pdfhost::StreamContents(stream),
            std::string("0123456789\0\0!", 13));
  containers.Release(stream);
}

TEST_F(StreamsTest, BufferStreamKeepsItsOwnReferenceToTheBuffer) {
  KOBSharedBuffer buffer = BufferOf("<< /Key 1 >> setkalderparams");
  KOBStream stream = nullptr;
  ASSERT_EQ(factory.NewPositionableBufferStream(&stream, buffer), nullptr);
  // Drops the test's own reference. The stream still holds one, so the bytes must not be freed
  // before the stream goes.
  buffers.Release(buffer);
  EXPECT_EQ(freeCalls, 0);
  Take(stream);
  EXPECT_EQ(ReadAll(stream, 4), "<< /Key 1 >> setkalderparams");
  // A stream over a shared buffer has a Write method, but it answers with an error.
  EXPECT_TRUE(Failed(MethodsOf(stream).Write(stream, "x", 1)));
  containers.Release(stream);
  EXPECT_EQ(freeCalls, 1);
  EXPECT_EQ(pdfhost::Live().buffers, 0u);
}

TEST_F(StreamsTest, StreamTypesAnswerTheirMethodSets) {
  KOBSharedBuffer buffer = BufferOf("b");
  KOBStream fromBuffer = nullptr;
  ASSERT_EQ(factory.NewPositionableBufferStream(&fromBuffer, buffer), nullptr);
  buffers.Release(buffer);
  Take(fromBuffer);
  KOBStream fromFactory = nullptr;
  ASSERT_EQ(factory.NewPositionableMemoryStream(&fromFactory), nullptr);
  Take(fromFactory);

  struct Case {
    const char* what;
    KOBStream stream;
    bool simple, rewindable, positionable;
  };
  using pdfhost::MethodSet;
  // Each entry owns one reference to its stream, given back at the end of its turn in the loop.
  const Case cases[] = {
      {"memory", fromFactory, true, true, true},
      {"buffer", fromBuffer, true, true, true},
      {"test memory", pdfhost::NewMemoryStream("m"), true, true, true},
      {"without simple", pdfhost::NewStreamLacking(MethodSet::SimpleStream),
       false, true, true},
      {"without rewindable",
       pdfhost::NewStreamLacking(MethodSet::RewindableStream), true, false,
       true},
      {"without positionable",
       pdfhost::NewStreamLacking(MethodSet::PositionableStream), true, true,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StreamMethods m = MethodsOf(c.stream);
    EXPECT_EQ(m.Read != nullptr && m.Write != nullptr, c.simple);
    // Together with the line above this demands both methods or neither: a stream with Read alone
    // would pass the first check as lacking the set, but fail here.
    EXPECT_EQ(m.Read != nullptr || m.Write != nullptr, c.simple);
    EXPECT_EQ(
        m.CreateIndependentlyRewindableStream != nullptr && m.Rewind != nullptr,
        c.rewindable);
    EXPECT_EQ(m.Rewind != nullptr, c.rewindable);
    EXPECT_EQ(m.CreateIndependentlyPositionableStream != nullptr &&
                  m.Mark != nullptr && m.Seek != nullptr,
              c.positionable);
    EXPECT_EQ(m.Seek != nullptr, c.positionable);
    containers.Release(c.stream);
  }
}

TEST_F(StreamsTest, LackingStreamsHaveATypeOfTheirOwn) {
  KOBStream full = pdfhost::NewMemoryStream();
  KOBStream lacking =
      pdfhost::NewStreamLacking(pdfhost::MethodSet::RewindableStream);
  // Code that keeps fetched methods by signature would otherwise use the methods of a full stream
  // on one that lacks some.
  EXPECT_NE(containers.GetSignature(full), containers.GetSignature(lacking));
  containers.Release(full);
  containers.Release(lacking);
}

TEST_F(StreamsTest, IndependentStreamSharesBytesButNotPosition) {
  KOBStream stream = pdfhost::NewMemoryStream("abcdef");
  StreamMethods m = MethodsOf(stream);
  ASSERT_EQ(m.Seek(stream, 2, KOB_SEEK_FROM_START), nullptr);
  KOBStream copy = nullptr;
  ASSERT_EQ(m.CreateIndependentlyPositionableStream(stream, &copy), nullptr);
  // The new stream comes without a reference, like one from the factory, so it is taken before
  // use.
  EXPECT_EQ(Refs(copy), 0);
  Take(copy);
  // Moves only the copy to 0. The original stays at 2, which is why the write below replaces "cd"
  // and the copy then reads "abXYef".
  ASSERT_EQ(m.Rewind(copy), nullptr);
  std::int64_t position = 0;
  ASSERT_EQ(m.Mark(stream, &position), nullptr);
  EXPECT_EQ(position, 2);
  ASSERT_EQ(m.Write(stream, "XY", 2), nullptr);
  EXPECT_EQ(ReadAll(copy, 100), "abXYef");
  containers.Release(copy);
  containers.Release(stream);
}

TEST_F(StreamsTest, OverdeliveringStreamPutsGarbageAfterItsEnd) {
  KOBStream honest = pdfhost::NewMemoryStream("abc");
  // Applies to streams made from here on: the honest one, made before, still reads 3 bytes at the
  // end of the test.
  pdfhost::SetStreamOverdelivery(4);
  KOBStream lying = pdfhost::NewMemoryStream("abc");
  char block[16];
  std::size_t count = 0;
  StreamMethods m = MethodsOf(lying);
  ASSERT_EQ(m.Read(lying, &count, block, sizeof block), nullptr);
  // 3 real bytes and 4 of garbage, in a block with room for 16.
  EXPECT_EQ(count, 7u);
  EXPECT_EQ(std::string(block, 3), "abc");
  // The real bytes are used up, so both bytes of this read are garbage, capped by the 2 asked for.
  ASSERT_EQ(m.Read(lying, &count, block, 2), nullptr);
  EXPECT_EQ(count, 2u) << "never more than asked for";
  ASSERT_EQ(m.Read(honest, &count, block, sizeof block), nullptr);
  EXPECT_EQ(count, 3u);
  containers.Release(honest);
  containers.Release(lying);
}

TEST_F(StreamsTest, NthStreamOperationFails) {
  using pdfhost::StreamOp;
  for (StreamOp op :
       {StreamOp::Read, StreamOp::Write, StreamOp::Mark, StreamOp::Seek}) {
    SCOPED_TRACE(static_cast<int>(op));
    KOBStream stream = pdfhost::NewMemoryStream("data");
    StreamMethods m = MethodsOf(stream);
    // Makes one call of the operation under test and hands its error to the caller, who passes it
    // to Failed so that it is given back.
    auto call = [&] {
      char byte;
      std::size_t count;
      std::int64_t position;
      switch (op) {
        case StreamOp::Read:
          return m.Read(stream, &count, &byte, 1);
        case StreamOp::Write:
          return m.Write(stream, "w", 1);
        case StreamOp::Mark:
          return m.Mark(stream, &position);
        case StreamOp::Seek:
          return m.Seek(stream, 0, KOB_SEEK_FROM_START);
      }
      return KOBError{};
    };
    std::uint64_t before = pdfhost::StreamOpCount(op);
    // The count of 2 starts at this call, so the first operation passes, the second fails and the
    // third passes again.
    pdfhost::FailNthStreamOp(op, 2);
    EXPECT_FALSE(Failed(call()));
    EXPECT_TRUE(Failed(call()));
    EXPECT_FALSE(Failed(call()));
    // The failed operation is counted too.
    EXPECT_EQ(pdfhost::StreamOpCount(op), before + 3);
    containers.Release(stream);
  }
}

TEST_F(StreamsTest, FailedFactoryCallsLeaveNothingBehind) {
  KOBSharedBuffer buffer = BufferOf("kept");
  // A non-null value that is no stream, so that the null expected below proves the factory cleared
  // the output on failure.
  KOBStream stream = reinterpret_cast<KOBStream>(&buffer);
  pdfhost::FailNth(pdfhost::Resource::Stream, 1);
  ASSERT_TRUE(Failed(factory.NewPositionableMemoryStream(&stream)));
  EXPECT_EQ(stream, nullptr);
  pdfhost::FailNth(pdfhost::Resource::Stream, 1);
  ASSERT_TRUE(Failed(factory.NewPositionableBufferStream(&stream, buffer)));
  EXPECT_EQ(stream, nullptr);
  EXPECT_EQ(pdfhost::Live().containers, 0u);
  // This is the only reference if the failed call kept none, so releasing it must free the bytes
  // at once.
  buffers.Release(buffer);
  EXPECT_EQ(freeCalls, 1) << "the buffer had no reference left behind";
}

TEST_F(StreamsTest, FactoryMethodsNotServedAnswerAnError) {
  KOBStream stream = reinterpret_cast<KOBStream>(&freeCalls);
  EXPECT_TRUE(Failed(factory.NewPositionableFileStream(&stream, "/tmp/x", 0)));
  EXPECT_EQ(stream, nullptr);
  KOBProc none[1] = {nullptr};
  for (auto make :
       {factory.NewClientSimpleStream, factory.NewClientRewindableStream,
        factory.NewClientPositionableStream}) {
    // Set again for each method, since the call before left null there.
    stream = reinterpret_cast<KOBStream>(&freeCalls);
    EXPECT_TRUE(Failed(make(&stream, nullptr, none)));
    EXPECT_EQ(stream, nullptr);
  }
}

TEST_F(StreamsTest, ContentsAreWholeWhateverThePosition) {
  KOBStream stream = pdfhost::NewMemoryStream("whole text");
  // Leaves the position at the end, where a copy made from the current position would be empty.
  ReadAll(stream, 3);
  EXPECT_EQ(pdfhost::StreamContents(stream), "whole text");
  EXPECT_EQ(pdfhost::StreamContents(nullptr), "");
  containers.Release(stream);
}

}  // namespace

namespace {

// A memory stream checked against a text that models it, after each of a
// series of writes: at the end and inside, across the blocks the stream
// holds its bytes in, and past the end (the gap reads as zero bytes). Every
// byte is read back from several places in reads of several sizes.
TEST_F(StreamsTest, WritesAnywhereReadBackAcrossBlocks) {
  struct Step {
    std::int64_t seekTo;  // -1: write where the last write ended
    std::size_t count;
  };
  // The first five writes end at 256 bytes and the later ones run over larger boundaries. Seeking
  // to 71000 when the stream holds 70514 bytes leaves a gap of 486 zeros. The step {1, 0} writes
  // nothing but moves the position, so the single byte after it lands at 1.
  const Step steps[] = {
      {-1, 1},     {-1, 3},     {-1, 16},  {-1, 17},   {-1, 219},
      {-1, 256},   {-1, 70000}, {-1, 2},   {100, 500}, {255, 2},
      {-1, 1},     {71000, 5},  {0, 1000}, {-1, 9},    {65000, 140000},
      {500000, 3}, {-1, 16},    {1, 0},    {-1, 1},    {300000, 70000}};
  KOBStream stream = nullptr;
  ASSERT_EQ(factory.NewPositionableMemoryStream(&stream), nullptr);
  Take(stream);
  StreamMethods m = MethodsOf(stream);
  std::string model;
  std::size_t position = 0;
  unsigned char next = 0;
  for (const Step& step : steps) {
    if (step.seekTo >= 0) {
      ASSERT_EQ(m.Seek(stream, step.seekTo, KOB_SEEK_FROM_START), nullptr);
      position = static_cast<std::size_t>(step.seekTo);
    }
    std::string piece(step.count, '\0');
    // Values run from 1 to 251 and are never 0, so written bytes can't be mistaken for the zeros
    // of a gap.
    for (char& byte : piece) byte = static_cast<char>(++next % 251 + 1);
    ASSERT_EQ(m.Write(stream, piece.data(), piece.size()), nullptr);
    if (model.size() < position) model.resize(position, '\0');
    // Overwrites what overlaps and appends the rest: 140000 bytes at 65000 in a model of 71005
    // replace 6005 bytes and grow it to 205000.
    model.replace(position, std::min(piece.size(), model.size() - position),
                  piece);
    position += piece.size();
    SCOPED_TRACE("after a write of " + std::to_string(step.count) +
                 " bytes, up to " + std::to_string(position));
    ASSERT_EQ(pdfhost::StreamContents(stream), model);
    for (std::size_t from : {std::size_t{0}, std::size_t{255}, std::size_t{257},
                             model.size() / 3, model.size() - 1}) {
      // Early steps leave fewer than 257 bytes, and substr throws for a start beyond the end.
      if (from > model.size()) continue;
      for (std::size_t size :
           {std::size_t{7}, std::size_t{4096}, std::size_t{1} << 20}) {
        ASSERT_EQ(m.Seek(stream, static_cast<std::int64_t>(from),
                         KOB_SEEK_FROM_START),
                  nullptr);
        std::string back;
        std::vector<char> block(size);
        std::size_t count = 0;
        do {
          ASSERT_EQ(m.Read(stream, &count, block.data(), block.size()),
                    nullptr);
          back.append(block.data(), count);
        } while (count == block.size());
        ASSERT_EQ(back, model.substr(from))
            << "from " << from << " by " << size;
      }
    }
    std::int64_t end = -1;
    ASSERT_EQ(m.Seek(stream, 0, KOB_SEEK_FROM_END), nullptr);
    ASSERT_EQ(m.Mark(stream, &end), nullptr);
    EXPECT_EQ(end, static_cast<std::int64_t>(model.size()));
    // Reading back moved the position, and a following step of -1 has to write where this one
    // ended.
    ASSERT_EQ(m.Seek(stream, static_cast<std::int64_t>(position),
                     KOB_SEEK_FROM_START),
              nullptr);
  }
  containers.Release(stream);
}

// A stream written a piece at a time, as a writer writes, holds its length
// and at most one block of room more, however long it grows: growing never
// keeps a second copy, nor room for one.
TEST_F(StreamsTest, GrowingHoldsItsLengthAndAtMostOneBlockMore) {
  constexpr std::size_t kBlock = std::size_t{64} << 10;
  KOBStream stream = nullptr;
  ASSERT_EQ(factory.NewPositionableMemoryStream(&stream), nullptr);
  Take(stream);
  StreamMethods m = MethodsOf(stream);
  const char piece[] = "  /Key (value) ";
  std::size_t length = 0;
  // The goals end shortly after a block boundary or far into the stream. Pieces are 15 bytes, so
  // the length overshoots: a goal of 1000 is reached at 1005.
  for (std::size_t goal : {std::size_t{1000}, kBlock + 1, 3 * kBlock,
                           std::size_t{5} << 20, (std::size_t{5} << 20) + 77}) {
    while (length < goal) {
      ASSERT_EQ(m.Write(stream, piece, sizeof piece - 1), nullptr);
      length += sizeof piece - 1;
    }
    const std::size_t held = pdfhost::StreamBytesHeld(stream);
    EXPECT_GE(held, length);
    EXPECT_LE(held, length + kBlock) << "at " << length << " bytes";
  }
  // One long write the same.
  std::string longPiece(std::size_t{3} << 20, 'x');
  ASSERT_EQ(m.Write(stream, longPiece.data(), longPiece.size()), nullptr);
  length += longPiece.size();
  EXPECT_LE(pdfhost::StreamBytesHeld(stream), length + kBlock);
  EXPECT_EQ(pdfhost::StreamContents(stream).size(), length);
  EXPECT_EQ(pdfhost::StreamBytesHeld(nullptr), 0u);
  containers.Release(stream);
}

}  // namespace

namespace {

// A spooled stream passes its bytes on in whole blocks as it is written,
// holds one block at most, and takes only what a writer does: writes at its
// end, Mark and Seek. Only the next stream the factory makes is spooled.
TEST_F(StreamsTest, SpooledStreamPassesItsBytesOnAsTheyAreWritten) {
  constexpr std::size_t kBlock = std::size_t{64} << 10;
  std::string passed;
  std::vector<std::size_t> pieces;
  // The sink writes to locals of the test, which therefore have to outlive the stream.
  pdfhost::SpoolNextMemoryStream([&](std::string_view bytes) {
    passed.append(bytes);
    pieces.push_back(bytes.size());
    return true;
  });
  KOBStream stream = nullptr;
  ASSERT_EQ(factory.NewPositionableMemoryStream(&stream), nullptr);
  Take(stream);
  KOBStream plain = nullptr;
  ASSERT_EQ(factory.NewPositionableMemoryStream(&plain), nullptr);
  Take(plain);
  EXPECT_TRUE(pdfhost::IsSpooled(stream));
  EXPECT_FALSE(pdfhost::IsSpooled(plain));
  // Finishing a stream that is not spooled answers false.
  EXPECT_FALSE(pdfhost::FinishSpool(plain));

  StreamMethods m = MethodsOf(stream);
  std::string model;
  // The growing number changes the length of the pieces, so block boundaries fall at different
  // places within them.
  for (std::size_t i = 0; model.size() < 3 * kBlock; ++i) {
    const std::string piece = "  /Key" + std::to_string(i) + " (value)\r\n";
    ASSERT_EQ(m.Write(stream, piece.data(), piece.size()), nullptr);
    model += piece;
    ASSERT_LE(pdfhost::StreamBytesHeld(stream), kBlock);
  }
  // Longer than two blocks, so a single write has to pass bytes on midway to stay within the one
  // block it may hold.
  const std::string longPiece(2 * kBlock + 5, 'x');
  ASSERT_EQ(m.Write(stream, longPiece.data(), longPiece.size()), nullptr);
  model += longPiece;
  EXPECT_LE(pdfhost::StreamBytesHeld(stream), kBlock);
  EXPECT_EQ(passed, model.substr(0, passed.size()));
  EXPECT_GE(passed.size(), model.size() - kBlock);
  // Checked before FinishSpool, which passes on the rest, a piece that may be shorter than a
  // block.
  for (std::size_t size : pieces) EXPECT_EQ(size, kBlock);

  std::int64_t end = -1;
  ASSERT_EQ(m.Mark(stream, &end), nullptr);
  EXPECT_EQ(end, static_cast<std::int64_t>(model.size()));
  // The seek itself succeeds. Only the read and the write away from the end are refused.
  ASSERT_EQ(m.Seek(stream, 0, KOB_SEEK_FROM_START), nullptr);
  char byte = 0;
  std::size_t count = 0;
  EXPECT_TRUE(Failed(m.Read(stream, &count, &byte, 1)));
  EXPECT_TRUE(Failed(m.Write(stream, "y", 1)));
  // Back to the end, the only place where the write of the tail is accepted.
  ASSERT_EQ(m.Seek(stream, 0, KOB_SEEK_FROM_END), nullptr);

  ASSERT_TRUE(pdfhost::FinishSpool(stream));
  EXPECT_EQ(passed, model);
  ASSERT_EQ(m.Write(stream, "tail", 4), nullptr);
  // Finishing does not close the stream: it takes more bytes, and a second finish passes on just
  // those 4.
  ASSERT_TRUE(pdfhost::FinishSpool(stream));
  EXPECT_EQ(passed, model + "tail");
  containers.Release(stream);
  containers.Release(plain);
}

// A sink that cannot take the bytes fails the write that fills the block;
// an arming no stream took ends with CancelSpool.
TEST_F(StreamsTest, SpoolThatCannotPassBytesOnFailsTheWrite) {
  constexpr std::size_t kBlock = std::size_t{64} << 10;
  pdfhost::SpoolNextMemoryStream([](std::string_view) { return false; });
  KOBStream stream = nullptr;
  ASSERT_EQ(factory.NewPositionableMemoryStream(&stream), nullptr);
  Take(stream);
  StreamMethods m = MethodsOf(stream);
  const std::string block(kBlock, 'a');
  // Exactly one block still fits in what the stream holds, so this succeeds although the sink
  // refuses everything. The next byte needs room, which makes the stream call the sink and fail.
  ASSERT_EQ(m.Write(stream, block.data(), block.size()), nullptr);
  EXPECT_TRUE(Failed(m.Write(stream, "b", 1)));
  EXPECT_FALSE(pdfhost::FinishSpool(stream));
  containers.Release(stream);

  pdfhost::SpoolNextMemoryStream([](std::string_view) { return true; });
  pdfhost::CancelSpool();
  // The arming was cancelled, so this stream must come out plain.
  ASSERT_EQ(factory.NewPositionableMemoryStream(&stream), nullptr);
  EXPECT_FALSE(pdfhost::IsSpooled(stream));
  Take(stream);
  containers.Release(stream);
}

}  // namespace

namespace {

// A stream whose bytes are read once gives each block up as soon as a read
// has passed it, so that a reader copying it holds the text about once;
// what it gave up reads (and writes) as an error, the rest as before.
TEST_F(StreamsTest, StreamReadOnceGivesItsBlocksUpAsTheyAreRead) {
  constexpr std::size_t kBlock = std::size_t{64} << 10;
  // Five full blocks and 333 bytes, 328013 in all. Reads of 1024 take 320 full rounds and a last
  // one of 333.
  std::string text(5 * kBlock + 333, '\0');
  for (std::size_t i = 0; i < text.size(); ++i) text[i] = 'a' + i % 23;
  KOBStream stream = pdfhost::NewMemoryStream(text);
  pdfhost::GiveUpBytesOnceRead(stream);
  StreamMethods m = MethodsOf(stream);
  std::string back;
  std::vector<char> block(1024);
  std::size_t count = 0;
  do {
    ASSERT_EQ(m.Read(stream, &count, block.data(), block.size()), nullptr);
    back.append(block.data(), count);
    // Held: what is not read yet, the block being read and the room in
    // the last block.
    ASSERT_LE(pdfhost::StreamBytesHeld(stream),
              text.size() - back.size() + 2 * kBlock)
        << "after " << back.size() << " bytes";
  } while (count == block.size());
  EXPECT_EQ(back, text);
  EXPECT_LE(pdfhost::StreamBytesHeld(stream), kBlock);
  std::int64_t end = -1;
  ASSERT_EQ(m.Seek(stream, 0, KOB_SEEK_FROM_END), nullptr);
  ASSERT_EQ(m.Mark(stream, &end), nullptr);
  // The length still counts the bytes given up, so positions keep their meaning.
  EXPECT_EQ(end, static_cast<std::int64_t>(text.size()));
  ASSERT_EQ(m.Seek(stream, 0, KOB_SEEK_FROM_START), nullptr);
  EXPECT_TRUE(Failed(m.Read(stream, &count, block.data(), block.size())));
  EXPECT_TRUE(Failed(m.Write(stream, "x", 1)));
  containers.Release(stream);
}

}  // namespace
