// Size-classed blocks for the host's small heap objects: the texts too long
// for their POS value's own room, and the instances too large for their
// container's (dictionaries, dictionary iterators). A block of up to
// kLargestBlock bytes comes from a free list of its size class, carved from
// chunks the host keeps; freeing it puts it back on that list, so that the
// common case is a few instructions and no call into the allocator. Larger
// blocks go to the allocator as usual.
//
// The caller gives the size back with the block (it always knows it). Under
// AddressSanitizer a block on a free list is poisoned, so that a use after
// free is still caught.
//
// Threads: single-threaded, like the whole host. Failure: TakeBlock throws
// std::bad_alloc, TryTakeBlock answers null; chunks are never given back
// to the allocator (the process exit reclaims them).
#ifndef PDFSETTINGS_HOST_SMALL_BLOCKS_H
#define PDFSETTINGS_HOST_SMALL_BLOCKS_H

#include <cstddef>
#include <new>

namespace pdfhost::internal {

inline constexpr std::size_t kLargestBlock = 128;

// A block of at least `size` bytes, aligned for any object of up to 16
// bytes' alignment.
void* TakeBlock(std::size_t size);
void* TryTakeBlock(std::size_t size) noexcept;
// Gives back a block that TakeBlock or TryTakeBlock made for `size`.
void GiveBlock(void* block, std::size_t size) noexcept;

// A new T in a block (null without memory); T is made without throwing.
template <typename T, typename... Args>
T* NewInBlock(Args&&... args) noexcept {
  void* block = TryTakeBlock(sizeof(T));
  return block != nullptr ? new (block) T(static_cast<Args&&>(args)...)
                          : nullptr;
}

template <typename T>
void DeleteInBlock(T* object) noexcept {
  object->~T();
  GiveBlock(object, sizeof(T));
}

}  // namespace pdfhost::internal

#endif  // PDFSETTINGS_HOST_SMALL_BLOCKS_H
