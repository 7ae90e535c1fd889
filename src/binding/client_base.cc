/*
 * Routes the heap objects of classes derived from CKOBClientBase through HostAlloc and HostFree.
 * Single objects and arrays share one allocation path, which turns a null block into an exception.
 */
#include "binding/client_base.h"

#include "binding/errors.h"
#include "binding/host_calls.h"

namespace KOB_T_NMT {
namespace {

void* AllocateObject(std::size_t size) {
  // A request for zero bytes asks for one, because operator new must return a real block even
  // then.
  void* block = HostAlloc(size == 0 ? 1 : size);
  if (block == nullptr) ThrowBadAlloc();
  return block;
}

}  // namespace

void* CKOBClientBase::operator new(std::size_t size) {
  return AllocateObject(size);
}

void* CKOBClientBase::operator new[](std::size_t size) {
  return AllocateObject(size);
}

void CKOBClientBase::operator delete(void* block) noexcept {
  if (block != nullptr) HostFree(block);
}

void CKOBClientBase::operator delete[](void* block) noexcept {
  if (block != nullptr) HostFree(block);
}

}  // namespace KOB_T_NMT
