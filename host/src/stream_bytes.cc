/*
 * One block from realloc backs the stream: Reserve makes room, then WriteAt fills any gap, copies
 * and moves the size last.
 */
#include "stream_bytes.h"

#include <algorithm>
#include <cstdlib>

namespace pdfhost::internal {

StreamBytes::StreamBytes(std::string_view bytes) {
  if (!bytes.empty() && Reserve(bytes.size())) {
    std::memcpy(data_, bytes.data(), bytes.size());
    size_ = bytes.size();
  }
}

StreamBytes::~StreamBytes() { std::free(data_); }

bool StreamBytes::Reserve(std::size_t capacity) {
  if (capacity <= capacity_) return true;
  // At least doubling keeps many small appends cheap: 257 bytes wanted with 256 held gives 512.
  std::size_t grown = std::max({capacity, 2 * capacity_, std::size_t{256}});
  char* data = static_cast<char*>(std::realloc(data_, grown));
  if (data == nullptr) return false;
  data_ = data;
  capacity_ = grown;
  return true;
}

bool StreamBytes::WriteAt(std::size_t position, const void* bytes,
                          std::size_t count) {
  if (count > SIZE_MAX - position) return false;
  std::size_t end = position + count;
  if (!Reserve(end)) return false;
  // With size 3 and position 5, bytes 3 and 4 are zeroed; realloc leaves them undefined.
  if (position > size_) std::memset(data_ + size_, 0, position - size_);
  if (count != 0) std::memcpy(data_ + position, bytes, count);
  size_ = std::max(size_, end);
  return true;
}

}  // namespace pdfhost::internal
