/*
 * Stores a stream in malloc blocks that follow each other without gaps, so the block of an offset
 * is found by binary search on the starts. WriteAt reserves room, zero-fills a gap and copies;
 * PlaceEnd then points end_ and limit_ at the free room that the inline appends write into. With a
 * sink, WriteAt hands over to Spool, which reuses one block and empties it through Flush. ReadOut
 * can free blocks from the front, moving heldFrom_ forward while stream offsets stay the same.
 */
#include "stream_bytes.h"

#include <algorithm>
#include <cstdlib>
#include <new>

namespace pdfhost::internal {

StreamBytes::StreamBytes(std::string_view bytes) {
  WriteAt(0, bytes.data(), bytes.size());
}

StreamBytes::~StreamBytes() {
  for (const Block& block : blocks_) std::free(block.bytes);
}

std::size_t StreamBytes::BlockAt(std::size_t offset) const {
  // The first block whose start lies past offset, less one.
  auto after = std::upper_bound(
      blocks_.begin(), blocks_.end(), offset,
      [](std::size_t at, const Block& block) { return at < block.start; });
  return static_cast<std::size_t>(after - blocks_.begin()) - 1;
}

bool StreamBytes::AddBlock(std::size_t size) {
  char* bytes = static_cast<char*>(std::malloc(size));
  if (bytes == nullptr) return false;
  try {
    blocks_.push_back({bytes, capacity_, size});
  } catch (const std::bad_alloc&) {
    // The block is not yet in blocks_, so the destructor would not free it.
    std::free(bytes);
    return false;
  }
  capacity_ += size;
  return true;
}

bool StreamBytes::Reserve(std::size_t end) {
  while (capacity_ < end) {
    // Twice the last block, or what the write needs when that is more, up
    // to kLargestBlock: a long write takes few blocks.
    const std::size_t doubled =
        blocks_.empty() ? kFirstBlock : 2 * blocks_.back().size;
    // A first write of 1000 bytes gets one block of 1000, and the next block is at least 2000. A
    // first write of 100000 gets two blocks of 65536, as the cap applies to each.
    if (!AddBlock(
            std::min(std::max(doubled, end - capacity_), kLargestBlock))) {
      return false;
    }
  }
  return true;
}

void StreamBytes::Put(std::size_t position, const char* from,
                      std::size_t count) {
  for (std::size_t b = BlockAt(position); count != 0; ++b) {
    const Block& block = blocks_[b];
    const std::size_t inside = position - block.start;
    const std::size_t n = std::min(count, block.size - inside);
    if (from != nullptr) {
      std::memcpy(block.bytes + inside, from, n);
      from += n;
    } else {
      std::memset(block.bytes + inside, 0, n);
    }
    position += n;
    count -= n;
  }
}

void StreamBytes::PlaceEnd() {
  if (size_ == capacity_) {
    // Equal pointers mean no room, so a non-empty inline append fails and its caller turns to
    // WriteAt. BlockAt could not serve here: it needs an offset below capacity_.
    end_ = limit_ = nullptr;
    return;
  }
  const Block& block = blocks_[BlockAt(size_)];
  end_ = block.bytes + (size_ - block.start);
  limit_ = block.bytes + block.size;
}

bool StreamBytes::Flush() {
  if (!sink_ || blocks_.empty()) return static_cast<bool>(sink_);
  Block& block = blocks_[0];
  const std::size_t held = size_ - block.start;
  // When the sink refuses, nothing has moved yet and the bytes stay held.
  if (held != 0 && !sink_(std::string_view(block.bytes, held))) return false;
  // The same memory now stands for the next stretch of the stream: flushed at size_ 100, it covers
  // offsets 100 to 65635.
  block.start = size_;
  heldFrom_ = size_;
  capacity_ = size_ + block.size;
  PlaceEnd();
  return true;
}

bool StreamBytes::Spool(const char* from, std::size_t count) {
  // A spool starts empty: its one block starts at 0.
  if (blocks_.empty() && !AddBlock(kLargestBlock)) return false;
  while (count != 0) {
    // A full block is passed on only once more bytes arrive, so the last one waits for an explicit
    // Flush.
    if (size_ == capacity_ && !Flush()) return false;
    const std::size_t n = std::min(count, capacity_ - size_);
    Put(size_, from, n);
    size_ += n;
    from += n;
    count -= n;
  }
  PlaceEnd();
  return true;
}

bool StreamBytes::WriteAt(std::size_t position, const void* bytes,
                          std::size_t count) {
  if (sink_) {
    return position == size_ && Spool(static_cast<const char*>(bytes), count);
  }
  // The first test keeps position + count from wrapping; the second refuses offsets whose blocks
  // are gone.
  if (count > SIZE_MAX - position || position < heldFrom_) return false;
  const std::size_t end = position + count;
  if (!Reserve(end)) return false;
  // Memory from malloc is not zeroed, so the gap is written out. This happens even when count is
  // 0, which extends the stream to position.
  if (position > size_) Put(size_, nullptr, position - size_);
  if (count != 0) Put(position, static_cast<const char*>(bytes), count);
  size_ = std::max(size_, end);
  PlaceEnd();
  return true;
}

std::size_t StreamBytes::CopyOut(std::size_t position, void* to,
                                 std::size_t count) const {
  if (position >= size_ || position < HeldFrom()) return 0;
  count = std::min(count, size_ - position);
  char* into = static_cast<char*>(to);
  for (std::size_t b = BlockAt(position), left = count; left != 0; ++b) {
    const Block& block = blocks_[b];
    const std::size_t inside = position - block.start;
    const std::size_t n = std::min(left, block.size - inside);
    std::memcpy(into, block.bytes + inside, n);
    into += n;
    position += n;
    left -= n;
  }
  return count;
}

std::size_t StreamBytes::ReadOut(std::size_t position, void* to,
                                 std::size_t count) {
  const std::size_t n = CopyOut(position, to, count);
  if (!readOnce_ || n == 0) return n;
  const std::size_t past = position + n;
  std::size_t gone = 0;
  // With blocks covering 0 to 255 and 256 to 767, a read ending at 300 frees the first and sets
  // heldFrom_ to 256. As past never exceeds size_, a partly filled block stays.
  while (gone < blocks_.size() &&
         blocks_[gone].start + blocks_[gone].size <= past) {
    std::free(blocks_[gone].bytes);
    heldFrom_ = blocks_[gone].start + blocks_[gone].size;
    ++gone;
  }
  if (gone != 0) {
    blocks_.erase(blocks_.begin(),
                  blocks_.begin() + static_cast<std::ptrdiff_t>(gone));
    PlaceEnd();
  }
  return n;
}

std::string StreamBytes::Text() const {
  std::string text(size_ - HeldFrom(), '\0');
  CopyOut(HeldFrom(), text.data(), text.size());
  return text;
}

}  // namespace pdfhost::internal
