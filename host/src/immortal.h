// Storage for a host-wide object that is ready before any code runs and is
// never destroyed.
//
// The host's books must outlive every other static object: a component or a
// test may give objects back from its own static destructors, after the
// host's statics would otherwise be gone. Immortal<T> is constant-initialised
// (so that hot paths reach it without a first-use check) and skips T's
// destructor; what T holds is reclaimed by the process exit.
//
// Threads: as T.
#ifndef PDFSETTINGS_HOST_IMMORTAL_H
#define PDFSETTINGS_HOST_IMMORTAL_H

#include <utility>

namespace pdfhost::internal {

template <typename T>
union Immortal {
  template <typename... Args>
  constexpr explicit Immortal(Args&&... args)
      : value(std::forward<Args>(args)...) {}
  ~Immortal() {}

  T value;
};

}  // namespace pdfhost::internal

#endif  // PDFSETTINGS_HOST_IMMORTAL_H
