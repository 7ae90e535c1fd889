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
  Check(host, seek(stream, 0, KOB_SEEK_FROM_START), "cannot seek the stream");
  std::string bytes;
  char block[4096];
  for (;;) {
    std::size_t count = 0;
    Check(host, read(stream, &count, block, sizeof block),
          "cannot read the stream");
    bytes.append(block, count);
    if (count < sizeof block) return bytes;
  }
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
