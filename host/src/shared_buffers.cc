/*
 * Keeps reference-counted byte blocks behind opaque handles. Each new buffer enters the live set
 * with one reference, and every entry point looks its handle up there before touching it, so a
 * stale handle is answered with null, 0 or a misuse record. BufferRelease and ResetSharedBuffers
 * both end in Destroy, which picks between std::free and the caller's free procedure. The
 * functions in shared_buff_interface add call counting on top of the host-side ones.
 */
#include "shared_buffers.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <unordered_set>
#include <vector>

#include "accounting.h"
#include "loaded_code.h"
#include "object_model.h"

namespace pdfhost::internal {
namespace {

struct SharedBuffer {
  // May be null only after ResetSharedBuffers has dropped bytes whose free procedure is gone.
  void* bytes;
  std::size_t size;
  KOBSharedBuffFreeProc freeProc;  // null: the host owns the bytes
  void* context;
  std::int32_t refs;
};

std::unordered_set<SharedBuffer*>& live() {
  // Allocated once and never deleted, so the set stays usable while other static objects are
  // destroyed at exit.
  static auto& set = *new std::unordered_set<SharedBuffer*>;
  return set;
}

SharedBuffer* LiveBuffer(KOBSharedBuffer buffer) {
  auto* object = reinterpret_cast<SharedBuffer*>(buffer);
  // Compares the pointer value only; the handle is not dereferenced until it is found in the set.
  return live().count(object) != 0 ? object : nullptr;
}

// Unlinks and frees the buffer, then gives its bytes back.
void Destroy(SharedBuffer* object) {
  live().erase(object);
  // The fields are copied out because the free procedure runs last, after the record is gone. If
  // it calls back with the same handle, the buffer is already not alive and cannot be destroyed
  // twice.
  SharedBuffer gone = *object;
  delete object;
  if (gone.freeProc == nullptr) {
    std::free(gone.bytes);
  } else {
    gone.freeProc(gone.bytes, gone.context);
  }
}

// Host-owned bytes: a copy of `source`, or zeros. Never null on success.
void* HostBytes(std::size_t size, const void* source) {
  // Asks for at least one byte, so that a null result means failure even for size 0.
  void* bytes = std::calloc(std::max<std::size_t>(size, 1), 1);
  if (bytes != nullptr && source != nullptr && size != 0) {
    std::memcpy(bytes, source, size);
  }
  return bytes;
}

}  // namespace

KOBSharedBuffer BufferAddRef(KOBSharedBuffer buffer) {
  SharedBuffer* object = LiveBuffer(buffer);
  if (object == nullptr) {
    if (buffer != nullptr) RecordMisuse("AddRef of a shared buffer not alive");
    return nullptr;
  }
  ++object->refs;
  return buffer;
}

void BufferRelease(KOBSharedBuffer buffer) {
  if (buffer == nullptr) return;
  SharedBuffer* object = LiveBuffer(buffer);
  if (object == nullptr) {
    RecordMisuse("Release of a shared buffer not alive");
    return;
  }
  if (--object->refs == 0) Destroy(object);
}

const unsigned char* BufferBytes(KOBSharedBuffer buffer, std::size_t* size) {
  SharedBuffer* object = LiveBuffer(buffer);
  *size = object != nullptr ? object->size : 0;
  return object != nullptr ? static_cast<unsigned char*>(object->bytes)
                           : nullptr;
}

KOBSharedBuffer NewZeroedBuffer(std::size_t size) {
  if (ShouldFail(Resource::Buffer)) return nullptr;
  void* bytes = HostBytes(size, nullptr);
  if (bytes == nullptr) return nullptr;
  auto* object =
      new (std::nothrow) SharedBuffer{bytes, size, nullptr, nullptr, 1};
  if (object == nullptr) {
    std::free(bytes);
    return nullptr;
  }
  live().insert(object);
  return reinterpret_cast<KOBSharedBuffer>(object);
}

std::size_t LiveBufferCount() { return live().size(); }

void ResetSharedBuffers() {
  // Starts again from begin() each time, since Destroy erases the entry and a free procedure may
  // release or create other buffers, which would invalidate a kept iterator.
  while (!live().empty()) {
    SharedBuffer* object = *live().begin();
    if (object->freeProc != nullptr && !CodeIsLoaded(object->freeProc)) {
      // The owner's code has gone; its bytes cannot be given back.
      object->freeProc = nullptr;
      // With both fields null, Destroy takes the std::free branch, which does nothing for a null
      // pointer.
      object->bytes = nullptr;
    }
    Destroy(object);
  }
}

namespace shared_buff_interface {

KOBSharedBuffer NewBuffer(std::size_t size, void* bytes,
                          KOBSharedBuffFreeProc freeProc, void* context,
                          std::int32_t) {
  CountCall();
  // Handed on before the ShouldFail test below, so that one call asks fault injection once. A free
  // procedure passed with null bytes is not kept.
  if (bytes == nullptr) return NewZeroedBuffer(size);
  if (ShouldFail(Resource::Buffer)) return nullptr;
  bool adopt = bytes != nullptr && freeProc != nullptr;
  void* held = adopt ? bytes : HostBytes(size, bytes);
  if (held == nullptr) return nullptr;
  auto* object = new (std::nothrow)
      SharedBuffer{held, size, adopt ? freeProc : nullptr, context, 1};
  if (object == nullptr) {
    // Adopted bytes still belong to the caller on failure; only the host's own copy is freed.
    if (!adopt) std::free(held);
    return nullptr;
  }
  live().insert(object);
  return reinterpret_cast<KOBSharedBuffer>(object);
}

void DeleteUnowned(KOBSharedBuffer buffer) {
  CountCall();
  // A buffer always has an owner while it lives: its single reference is
  // the caller's, so this is the caller's Release.
  BufferRelease(buffer);
}

KOBSharedBuffer AddRef(KOBSharedBuffer buffer) {
  CountCall();
  return BufferAddRef(buffer);
}

void Release(KOBSharedBuffer buffer) {
  CountCall();
  BufferRelease(buffer);
}

void* GetBuffer(KOBSharedBuffer buffer) {
  CountCall();
  SharedBuffer* object = LiveBuffer(buffer);
  return object != nullptr ? object->bytes : nullptr;
}

std::size_t GetSize(KOBSharedBuffer buffer) {
  CountCall();
  SharedBuffer* object = LiveBuffer(buffer);
  return object != nullptr ? object->size : 0;
}

}  // namespace shared_buff_interface

std::vector<Method> SharedBuffInterfaceMethods() {
#define PDFHOST_ROW(name, type) \
  PDFHOST_METHOD(shared_buff_interface, name, type),
  return {KOB_SHARED_BUFF_INTERFACE_METHODS(PDFHOST_ROW)};
#undef PDFHOST_ROW
}

}  // namespace pdfhost::internal
