// A standard allocator over the broker's memory, for standard containers
// used inside the component: every allocation goes through the broker's
// Alloc and Free, so the host's accounting sees it and its fault injection
// reaches it.
//
// BrokerAllocator is stateless; all its instances compare equal, so
// containers may exchange storage freely.
//
// Failure: allocate raises std::bad_alloc ("bad allocation") when Alloc gives
// null or the requested size overflows. Types aligned beyond max_align_t are
// refused at compile time (the broker aligns blocks for max_align_t).
// Threads: none of its own.
#ifndef PDFSETTINGS_BINDING_BROKER_ALLOCATOR_H
#define PDFSETTINGS_BINDING_BROKER_ALLOCATOR_H

#include <cstddef>
#include <limits>
#include <string>
#include <vector>

#include "binding/errors.h"
#include "binding/host_calls.h"

namespace KOB_T_NMT {

template <typename T>
class BrokerAllocator {
 public:
  static_assert(alignof(T) <= alignof(std::max_align_t),
                "the broker aligns blocks for max_align_t only");
  using value_type = T;

  BrokerAllocator() noexcept = default;
  template <typename U>
  BrokerAllocator(const BrokerAllocator<U>&) noexcept {}

  T* allocate(std::size_t count) {
    if (count > std::numeric_limits<std::size_t>::max() / sizeof(T)) {
      ThrowBadAlloc();
    }
    void* block = HostAlloc(count * sizeof(T));
    if (block == nullptr) ThrowBadAlloc();
    return static_cast<T*>(block);
  }

  void deallocate(T* block, std::size_t) noexcept { HostFree(block); }

  template <typename U>
  bool operator==(const BrokerAllocator<U>&) const noexcept {
    return true;
  }
};

template <typename T>
using BrokerVector = std::vector<T, BrokerAllocator<T>>;

using BrokerString =
    std::basic_string<char, std::char_traits<char>, BrokerAllocator<char>>;

}  // namespace KOB_T_NMT

#endif  // PDFSETTINGS_BINDING_BROKER_ALLOCATOR_H
