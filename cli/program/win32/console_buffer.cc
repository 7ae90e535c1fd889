/*
 * Collects UTF-8 bytes in a fixed buffer and, when it fills or the stream is flushed, converts
 * them to UTF-16 for the console. A full buffer may end inside a character, so those last bytes
 * stay for the next write; a flush writes everything. ConsoleStream swaps such a buffer under a
 * stream and puts the old one back.
 */
#include "program/win32/console_buffer.h"

#include <string>

namespace pdfcli {
namespace {

// The bytes of a UTF-8 sequence with this first byte; 1 for a byte that
// begins none.
std::ptrdiff_t SequenceLength(unsigned char lead) {
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  return 1;
}

// Where the whole sequences of bytes[0, size) end: before a last sequence
// that lacks bytes still to come.
std::ptrdiff_t WholeEnd(const char* bytes, std::ptrdiff_t size) {
  // Looks back for the last lead byte: with E2 82 at the end, back is 2 but E2 needs 3, so the end
  // is size - 2.
  for (std::ptrdiff_t back = 1; back <= 3 && back <= size; ++back) {
    const auto byte = static_cast<unsigned char>(bytes[size - back]);
    if ((byte & 0xC0) != 0x80) {
      return SequenceLength(byte) > back ? size - back : size;
    }
  }
  return size;
}

}  // namespace

ConsoleBuffer::ConsoleBuffer(HANDLE console) : console_(console) {
  setp(buffer_, buffer_ + sizeof buffer_);
}

ConsoleBuffer::int_type ConsoleBuffer::overflow(int_type c) {
  // At most three bytes stay behind, so there is room for c.
  if (!Flush(false)) return traits_type::eof();
  if (!traits_type::eq_int_type(c, traits_type::eof())) {
    *pptr() = traits_type::to_char_type(c);
    pbump(1);
  }
  return traits_type::not_eof(c);
}

int ConsoleBuffer::sync() { return Flush(true) ? 0 : -1; }

bool ConsoleBuffer::Flush(bool whole) {
  const std::ptrdiff_t size = pptr() - pbase();
  const std::ptrdiff_t end = whole ? size : WholeEnd(pbase(), size);
  bool written = true;
  if (end > 0) {
    const int bytes = static_cast<int>(end);
    const int units =
        MultiByteToWideChar(CP_UTF8, 0, pbase(), bytes, nullptr, 0);
    std::wstring text(static_cast<std::size_t>(units), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, pbase(), bytes, text.data(), units);
    for (std::size_t at = 0; written && at < text.size();) {
      DWORD put = 0;
      // The console may take fewer units than offered; put > 0 keeps a call that takes none from
      // looping forever.
      written = WriteConsoleW(console_, text.data() + at,
                              static_cast<DWORD>(text.size() - at), &put,
                              nullptr) != 0 &&
                put > 0;
      at += put;
    }
  }
  const std::ptrdiff_t kept = size - end;
  traits_type::move(buffer_, pbase() + end, static_cast<std::size_t>(kept));
  setp(buffer_, buffer_ + sizeof buffer_);
  // setp moved the write position to the start; step past the kept bytes.
  pbump(static_cast<int>(kept));
  return written;
}

ConsoleStream::ConsoleStream(DWORD standardHandle, std::ostream& stream)
    : stream_(stream) {
  HANDLE handle = GetStdHandle(standardHandle);
  DWORD mode = 0;
  if (handle == nullptr || handle == INVALID_HANDLE_VALUE ||
      !GetConsoleMode(handle, &mode)) {
    return;
  }
  console_ = std::make_unique<ConsoleBuffer>(handle);
  own_ = stream.rdbuf(console_.get());
}

ConsoleStream::~ConsoleStream() {
  if (!console_) return;
  stream_.flush();
  // Must precede the destruction of console_, which the stream would otherwise still point to.
  stream_.rdbuf(own_);
}

}  // namespace pdfcli
