#include "component/host_stream.h"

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
  ErrorRef error = ErrorRef::Adopt(host, answer);
  if (error) throw HostFailure(std::string(what) + ": " + error.Message());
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
  Check(host, seek(stream, 0, KOB_SEEK_FROM_END), "cannot seek the stream");
  Check(host, mark(stream, &end), "cannot find the stream's size");
  Check(host, seek(stream, 0, KOB_SEEK_FROM_START), "cannot seek the stream");
  std::string bytes(end > 0 ? static_cast<std::size_t>(end) : 0, '\0');
  std::size_t filled = 0;
  for (;;) {
    if (filled == bytes.size()) bytes.resize(filled + 4096);
    const std::size_t room = bytes.size() - filled;
    std::size_t count = 0;
    Check(host, read(stream, &count, bytes.data() + filled, room),
          "cannot read the stream");
    filled += count;
    if (count < room) break;
  }
  bytes.resize(filled);
  return bytes;
}

ContainerRef NewStreamHolding(const HostApi& host, std::string_view bytes) {
  KOBStream made = nullptr;
  Check(host, host.streams.NewPositionableMemoryStream(&made),
        "cannot make a memory stream");
  ContainerRef stream = ContainerRef::Retain(host, made);
  auto write = StreamMethod<KOBSimpleStreamWriteProc>(
      host, made, "Write", "KOBSimpleStreamWriteProc");
  auto seek = StreamMethod<KOBPositionableStreamSeekProc>(
      host, made, "Seek", "KOBPositionableStreamSeekProc");
  Check(host, write(made, bytes.data(), bytes.size()),
        "cannot write the stream");
  Check(host, seek(made, 0, KOB_SEEK_FROM_START), "cannot seek the stream");
  return stream;
}

}  // namespace pdfcli
