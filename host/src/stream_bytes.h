// StreamBytes: the growing bytes of a memory stream, held in a list of
// blocks, so that growing never copies what is written and the bytes held
// are their count plus at most one block.
//
// Blocks start at kFirstBlock bytes and double up to kLargestBlock (a block
// is as large as the write that needs it, up to kLargestBlock, when that is
// more); every later block has kLargestBlock bytes. Appending at the end is the
// common case (a writer makes one Write per small piece), so it is inline and
// copies a short piece that fits in the last block without a call;
// everything else (a new block, a piece across blocks, writing inside or
// past the end) goes through WriteAt. Reading copies across blocks.
//
// A spool (SpoolTo) holds a single block and passes it on to its sink
// whenever it is full, for output that is sent on as it is made; bytes read
// once (GiveUpOnceRead) free each block as soon as a read has passed it,
// for a text handed to a reader that reads it whole, once. Either way the
// bytes before HeldFrom() are gone: a read there finds nothing, a write
// there fails.
//
// Ownership: owns its blocks (malloc); not copyable. Memory streams made
// from one another share one StreamBytes.
// Failure: WriteAt answers false when memory runs out, with the bytes as
// they were (blocks added for the write may stay, empty, for later writes).
// Threads: single-threaded, like the whole host.
#ifndef PDFSETTINGS_HOST_STREAM_BYTES_H
#define PDFSETTINGS_HOST_STREAM_BYTES_H

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace pdfhost::internal {

class StreamBytes {
 public:
  StreamBytes() = default;
  // A copy of bytes; check Size() against bytes.size() for lack of memory.
  explicit StreamBytes(std::string_view bytes);
  StreamBytes(const StreamBytes&) = delete;
  StreamBytes& operator=(const StreamBytes&) = delete;
  ~StreamBytes();

  std::size_t Size() const { return size_; }
  // The first offset whose byte is held: 0, or past what a spool passed on
  // or a read-once stream gave up.
  std::size_t HeldFrom() const { return heldFrom_; }
  bool Spooled() const { return static_cast<bool>(sink_); }
  // The bytes held, for blocks of any size added so far (tests).
  std::size_t Capacity() const { return capacity_ - HeldFrom(); }

  // Copies up to count bytes from position into to; answers how many (none
  // at or past the end).
  std::size_t CopyOut(std::size_t position, void* to, std::size_t count) const;
  // CopyOut, for a read: bytes read once then give up the blocks read past.
  std::size_t ReadOut(std::size_t position, void* to, std::size_t count);
  // From now on, each block is freed once a read has gone past its end.
  void GiveUpOnceRead() { readOnce_ = true; }
  // Every byte, as one text (throws std::bad_alloc).
  std::string Text() const;

  // Pieces up to this long are appended without a call.
  static constexpr std::size_t kShortPiece = 16;
  static constexpr std::size_t kFirstBlock = 256;
  static constexpr std::size_t kLargestBlock = std::size_t{64} << 10;

  // Appends count bytes at position when position is the end and they fit
  // in the last block; false, with nothing written, otherwise.
  bool TryAppend(std::size_t position, const void* bytes, std::size_t count) {
    if (position != size_ || count > static_cast<std::size_t>(limit_ - end_))
      return false;
    char* to = end_;
    end_ += count;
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
    if (position != size_ || count > static_cast<std::size_t>(limit_ - end_))
      return false;
    CopyShort(end_, static_cast<const char*>(bytes), count);
    end_ += count;
    size_ += count;
    return true;
  }

  // Writes count bytes at position, growing as needed; a gap past the end
  // reads as zero bytes. A spool takes bytes at its end only.
  bool WriteAt(std::size_t position, const void* bytes, std::size_t count);

  // Makes empty bytes a spool: a single block of kLargestBlock, passed to
  // sink whenever it is full and more is written, and then used again.
  using Sink = std::function<bool(std::string_view)>;
  void SpoolTo(Sink sink) { sink_ = std::move(sink); }
  // A spool: passes what the block holds to the sink, and empties it;
  // false when the sink answers false.
  bool Flush();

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

  struct Block {
    char* bytes;
    std::size_t start;  // the offset of its first byte in the stream
    std::size_t size;
  };

  // Adds a block of size bytes at capacity_; false when memory runs out.
  bool AddBlock(std::size_t size);
  // Adds blocks until capacity reaches end; false when memory runs out.
  bool Reserve(std::size_t end);
  // The index of the block holding offset (below capacity_).
  std::size_t BlockAt(std::size_t offset) const;
  // Copies count bytes (from, or zero bytes when from is null) into the
  // blocks at position; they hold them.
  void Put(std::size_t position, const char* from, std::size_t count);
  // Points end_ and limit_ at the room after size_.
  void PlaceEnd();

  // A spool's write at its end.
  bool Spool(const char* from, std::size_t count);

  Sink sink_;  // empty unless a spool
  bool readOnce_ = false;
  std::size_t heldFrom_ = 0;
  std::vector<Block> blocks_;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
  char* end_ = nullptr;    // the byte at size_, in its block
  char* limit_ = nullptr;  // the end of that block
};

}  // namespace pdfhost::internal

#endif  // PDFSETTINGS_HOST_STREAM_BYTES_H
