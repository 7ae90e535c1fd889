// Bases of every class whose objects the component allocates on the heap.
//
// CKOBClientBase gives its derived classes an operator new that takes the
// bytes from the broker's memory interface (Alloc) and an operator delete
// that gives them back (Free), so that every object of the component is seen
// by the host's accounting and can be failed by its fault injection.
// CKOBVirtualClientBase adds a virtual destructor, for classes deleted
// through a pointer to a base.
//
// Failure: allocation raises std::bad_alloc ("bad allocation") when Alloc
// gives null, also before bootstrap when no memory interface is bound.
// Threads: none of their own; the broker's memory is process-wide.
#ifndef PDFSETTINGS_BINDING_CLIENT_BASE_H
#define PDFSETTINGS_BINDING_CLIENT_BASE_H

#include <cstddef>

namespace KOB_T_NMT {

class CKOBClientBase {
 public:
  static void* operator new(std::size_t size);
  static void* operator new[](std::size_t size);
  static void operator delete(void* block) noexcept;
  static void operator delete[](void* block) noexcept;
};

class CKOBVirtualClientBase : public CKOBClientBase {
 public:
  virtual ~CKOBVirtualClientBase() = default;
};

}  // namespace KOB_T_NMT

#endif  // PDFSETTINGS_BINDING_CLIENT_BASE_H
