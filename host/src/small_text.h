// A byte string for POS values, kept inside its owner up to a size and on
// the heap beyond, so that the short texts most settings hold cost no
// allocation of their own (a POS value itself lives inside its container).
//
// SmallText<N> occupies its 4-byte length and N bytes (aligned to 4 only, so
// that N = 12 or 20 fills 16 or 24 bytes): texts shorter than N live inline,
// longer ones in a heap copy (small_blocks.h) whose address the N bytes
// hold. The bytes are
// followed by a zero, so c_str() is a C text when the bytes hold no zero.
// Movable, not copyable; moving never throws.
//
// Threads: as any value. Failure: making one may throw std::bad_alloc.
#ifndef PDFSETTINGS_HOST_SMALL_TEXT_H
#define PDFSETTINGS_HOST_SMALL_TEXT_H

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <string_view>

#include "small_blocks.h"

namespace pdfhost::internal {

template <std::size_t N>
class SmallText {
  static_assert(N >= sizeof(char*));

 public:
  explicit SmallText(std::string_view bytes)
      : size_(static_cast<std::uint32_t>(bytes.size())) {
    if (bytes.size() >= UINT32_MAX) throw std::bad_alloc();
    char* target = local_;
    if (!IsInline()) {
      target = static_cast<char*>(TakeBlock(bytes.size() + 1));
      std::memcpy(local_, &target, sizeof target);
    }
    if (!bytes.empty()) std::memcpy(target, bytes.data(), bytes.size());
    target[bytes.size()] = '\0';
  }
  SmallText(SmallText&& other) noexcept : size_(other.size_) {
    std::memcpy(local_, other.local_, N);
    other.size_ = 0;
    other.local_[0] = '\0';
  }
  SmallText(const SmallText&) = delete;
  SmallText& operator=(const SmallText&) = delete;
  SmallText& operator=(SmallText&&) = delete;
  ~SmallText() {
    if (!IsInline()) GiveBlock(Heap(), size_ + std::size_t{1});
  }

  const char* data() const { return IsInline() ? local_ : Heap(); }
  const char* c_str() const { return data(); }
  std::size_t size() const { return size_; }
  char operator[](std::size_t index) const { return data()[index]; }
  operator std::string_view() const { return {data(), size_}; }

  friend bool operator==(const SmallText& a, const SmallText& b) {
    return std::string_view(a) == std::string_view(b);
  }

 private:
  bool IsInline() const { return size_ < N; }
  char* Heap() const {
    char* heap;
    std::memcpy(&heap, local_, sizeof heap);
    return heap;
  }

  std::uint32_t size_;
  char local_[N];
};

}  // namespace pdfhost::internal

#endif  // PDFSETTINGS_HOST_SMALL_TEXT_H
