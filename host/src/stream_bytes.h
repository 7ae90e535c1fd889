// StreamBytes: the growing bytes of a memory stream.
//
// Appending at the end is the common case (a writer makes one Write per
// small piece), so it is inline and copies short pieces without a call;
// everything else (growing, writing inside or past the end) goes through
// WriteAt.
//
// Ownership: owns its bytes (malloc); not copyable. Memory streams made
// from one another share one StreamBytes.
// Failure: WriteAt answers false when memory runs out, with the bytes as
// they were.
// Threads: single-threaded, like the whole host.
#ifndef PDFSETTINGS_HOST_STREAM_BYTES_H
#define PDFSETTINGS_HOST_STREAM_BYTES_H

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace pdfhost::internal {

class StreamBytes {
 public:
  StreamBytes() = default;
  // A copy of bytes; check Size() against bytes.size() for lack of memory.
  explicit StreamBytes(std::string_view bytes);
  StreamBytes(const StreamBytes&) = delete;
  StreamBytes& operator=(const StreamBytes&) = delete;
  ~StreamBytes();

  std::string_view View() const { return {data_, size_}; }
  std::size_t Size() const { return size_; }

  // Pieces up to this long are appended without a call.
  static constexpr std::size_t kShortPiece = 16;

  // Appends count bytes at position when position is the end and they fit
  // without growing; false, with nothing written, otherwise.
  bool TryAppend(std::size_t position, const void* bytes, std::size_t count) {
    if (position != size_ || count > capacity_ - size_) return false;
    char* to = data_ + size_;
    size_ += count;
    if (count <= kShortPiece) {
      CopyShort(to, static_cast<const char*>(bytes), count);
    } else {
      std::memcpy(to, bytes, count);
    }
    return true;
  }

  // TryAppend of at most kShortPiece bytes.
  bool TryAppendShort(std::size_t position, const void* bytes,
                      std::size_t count) {
    if (position != size_ || count > capacity_ - size_) return false;
    CopyShort(data_ + size_, static_cast<const char*>(bytes), count);
    size_ += count;
    return true;
  }

  // Writes count bytes at position, growing as needed; a gap past the end
  // reads as zero bytes.
  bool WriteAt(std::size_t position, const void* bytes, std::size_t count);

 private:
  // Pieces of up to 16 bytes are copied as two overlapping words.
  template <typename Word>
  static void CopyTwoWords(char* to, const char* from, std::size_t count) {
    Word head, tail;
    std::memcpy(&head, from, sizeof head);
    std::memcpy(&tail, from + count - sizeof tail, sizeof tail);
    std::memcpy(to, &head, sizeof head);
    std::memcpy(to + count - sizeof tail, &tail, sizeof tail);
  }
  // Copies at most kShortPiece bytes. Most pieces are of one to three
  // bytes (indentation, delimiters, line ends): those are tested first.
  static void CopyShort(char* to, const char* from, std::size_t count) {
    if (count < 4) {
      if (count != 0) {
        to[0] = from[0];
        to[count / 2] = from[count / 2];
        to[count - 1] = from[count - 1];
      }
    } else if (count < 8) {
      CopyTwoWords<std::uint32_t>(to, from, count);
    } else {
      CopyTwoWords<std::uint64_t>(to, from, count);
    }
  }

  bool Reserve(std::size_t capacity);

  char* data_ = nullptr;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
};

}  // namespace pdfhost::internal

#endif  // PDFSETTINGS_HOST_STREAM_BYTES_H
