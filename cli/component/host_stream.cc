/*
 * Reads, copies and makes host streams through methods looked up by name on the stream itself.
 * StreamMethod and Check turn a missing method or an answered error object into HostFailure, so
 * the code after them can take success for granted. Both readers first seek to the start, so where
 * the caller left the stream does not matter. ReadStream measures the stream and then fills a
 * text, while CopyStream passes blocks on without measuring.
 */
#include "component/host_stream.h"

#include <memory>

#include "pdfsettings/host.h"

namespace pdfcli {
namespace {

template <typename Proc>
Proc StreamMethod(const HostApi& host, KOBStream stream, const char* name,
                  const char* typeName) {
  const Proc proc = FindMethod<Proc>(host, stream, name, typeName);
  if (proc == nullptr) {
    throw HostFailure(std::string("the stream has no method ") + name);
  }
  return proc;
}

void Check(const HostApi& host, KOBError answer, const char* what) {
  // Adopting the answer first means the error object is released even when the throw leaves this
  // function; its message has been copied into the exception by then.
  ErrorRef error = ErrorRef::Adopt(host, answer);
  if (error) throw HostFailure(std::string(what) + ": " + error.Message());
}

// A read that claims more bytes than it had room for is the stream's fault.
void CheckCount(std::size_t count, std::size_t room) {
  if (count > room) {
    throw HostFailure("the stream read more bytes than it was asked for");
  }
}

}  // namespace

std::string ReadStream(const HostApi& host, KOBStream stream) {
  auto seek = StreamMethod<KOBPositionableStreamSeekProc>(
      host, stream, "Seek", "KOBPositionableStreamSeekProc");
  auto read = StreamMethod<KOBSimpleStreamReadProc>(host, stream, "Read",
                                                    "KOBSimpleStreamReadProc");
  auto mark = StreamMethod<KOBPositionableStreamMarkProc>(
      host, stream, "Mark", "KOBPositionableStreamMarkProc");
  // The bytes go straight into a text of the stream's size, so that they
  // are held once, not in a text grown to twice their size.
  std::int64_t end = 0;
  // The size is the position found at the end, so these steps must keep their order: seek to the
  // end, mark, then go back to the start before reading.
  Check(host, seek(stream, 0, KOB_SEEK_FROM_END), "cannot seek the stream");
  Check(host, mark(stream, &end), "cannot find the stream's size");
  Check(host, seek(stream, 0, KOB_SEEK_FROM_START), "cannot seek the stream");
  std::string bytes(end > 0 ? static_cast<std::size_t>(end) : 0, '\0');
  std::size_t filled = 0;
  // A read may give fewer bytes than asked for, so the loop goes on from where the last one
  // stopped. A count of zero ends it, or a stream shorter than its measured size would loop
  // forever; the resize below then cuts off the unfilled zeros.
  while (filled < bytes.size()) {
    std::size_t count = 0;
    const std::size_t room = bytes.size() - filled;
    Check(host, read(stream, &count, bytes.data() + filled, room),
          "cannot read the stream");
    CheckCount(count, room);
    if (count == 0) break;
    filled += count;
  }
  bytes.resize(filled);
  // A stream that grew since it was measured: the rest too.
  char block[4096];
  // Starting with a full count makes the loop read at least once. It goes on only after a full
  // block: with 5000 further bytes the reads give 4096 and 904, and the second ends it.
  for (std::size_t count = sizeof block; count == sizeof block;) {
    count = 0;
    Check(host, read(stream, &count, block, sizeof block),
          "cannot read the stream");
    CheckCount(count, sizeof block);
    bytes.append(block, count);
  }
  return bytes;
}

void CopyStream(const HostApi& host, KOBStream stream, std::ostream& out) {
  auto seek = StreamMethod<KOBPositionableStreamSeekProc>(
      host, stream, "Seek", "KOBPositionableStreamSeekProc");
  auto read = StreamMethod<KOBSimpleStreamReadProc>(host, stream, "Read",
                                                    "KOBSimpleStreamReadProc");
  Check(host, seek(stream, 0, KOB_SEEK_FROM_START), "cannot seek the stream");
  // Left uninitialised: a short stream touches only the pages it fills.
  constexpr std::size_t kBlock = std::size_t{64} << 10;
  const std::unique_ptr<char[]> block =
      std::make_unique_for_overwrite<char[]>(kBlock);
  // A short block counts as the end of the stream. 100000 bytes go out as 65536 and 34464; exactly
  // 65536 bytes take a second read, which gives zero and writes nothing.
  for (std::size_t count = kBlock; count == kBlock;) {
    count = 0;
    Check(host, read(stream, &count, block.get(), kBlock),
          "cannot read the stream");
    CheckCount(count, kBlock);
    out.write(block.get(), static_cast<std::streamsize>(count));
  }
}

ContainerRef NewStreamHolding(const HostApi& host, std::string_view bytes) {
  KOBStream made = nullptr;
  Check(host, host.streams.NewPositionableMemoryStream(&made),
        "cannot make a memory stream");
  // The reference is taken before the steps that can throw, so that a failed lookup, write or seek
  // gives the stream back on the way out.
  ContainerRef stream = ContainerRef::Retain(host, made);
  auto write = StreamMethod<KOBSimpleStreamWriteProc>(
      host, made, "Write", "KOBSimpleStreamWriteProc");
  auto seek = StreamMethod<KOBPositionableStreamSeekProc>(
      host, made, "Seek", "KOBPositionableStreamSeekProc");
  Check(host, write(made, bytes.data(), bytes.size()),
        "cannot write the stream");
  // Writing leaves the position after the last byte; without this seek, a reader starting from the
  // current position would find nothing.
  Check(host, seek(made, 0, KOB_SEEK_FROM_START), "cannot seek the stream");
  return stream;
}

ContainerRef NewStreamReadOnce(const HostApi& host, std::string_view bytes) {
  ContainerRef stream = NewStreamHolding(host, bytes);
  pdfhost::GiveUpBytesOnceRead(stream.get());
  return stream;
}

}  // namespace pdfcli
