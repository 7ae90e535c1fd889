// What every POS object of the host shares: its kind, its container type and
// how one is made.
//
// A POS object is a container whose instance is the host's value (a number,
// a string, a Unicode string, a bindata, an array or a dictionary), kept
// inside the container itself. Every POS
// value type answers the object methods Clone and IsEqual through GetMethod;
// the dictionary iterator is a container type of its own without methods.
//
// Ownership: a new POS object comes without a reference (the caller, or the
// array or dictionary that takes it in, adds one). An object that nobody ever
// took a reference to stays alive and is reported as a leak; DiscardUnowned
// destroys one that the host made and could not hand out.
//
// Threads: single-threaded, like the whole host.
// Failure: makers answer null when fault injection of Resource::PosObject (or
// the object model) says no; nothing throws but std::bad_alloc.
#ifndef PDFSETTINGS_HOST_POS_OBJECT_H
#define PDFSETTINGS_HOST_POS_OBJECT_H

#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

#include "object_model.h"
#include "small_blocks.h"

namespace pdfhost::internal {

// Arrays and dictionaries may nest this deep (the outermost is level 1);
// Clone, IsEqual, the dump and the text reader give up beyond it, so that a
// dictionary holding itself, or a hostile text, cannot exhaust the stack.
inline constexpr int kMaxPosNesting = 256;

enum class PosKind {
  kNone,  // null, released, foreign or not a POS value (an iterator too)
  kNumber,
  kString,
  kUnicodeString,
  kBinData,
  kArray,
  kDict,
};

// One look at the container: its type carries the kind.
inline PosKind KindOf(KOBContainer object) {
  const ContainerType* type = TypeOf(object);
  return type == nullptr ? PosKind::kNone
                         : static_cast<PosKind>(type->valueKind);
}

inline bool IsPosValue(KOBContainer object) {
  return KindOf(object) != PosKind::kNone;
}

// Defines the container type of one POS value kind, answering Clone and
// IsEqual. Called once per kind.
const ContainerType* DefinePosValueType(const char* typeName, PosKind kind);

// Destroys an object that holds no reference (made by the host and then not
// handed out, after a later step failed). Null is ignored.
void DiscardUnowned(KOBContainer object);

template <typename T>
void EndPosInstance(void* instance) {
  static_cast<T*>(instance)->~T();
}

template <typename T>
void DeletePosInstance(void* instance) {
  DeleteInBlock(static_cast<T*>(instance));
}

// A new container of `type` holding a new T made from `args`, without a
// reference; null when fault injection, memory or the object model
// refuses. A T that fits lives inside its container, a larger one in a
// block of its own (small_blocks.h); either is made without throwing (what may
// throw, such as copying a text, happens before, in `args`).
template <typename T, typename... Args>
KOBContainer NewPosObject(const ContainerType* type, Args&&... args) {
  static_assert(std::is_nothrow_constructible_v<T, Args&&...>);
  if (ShouldFail(Resource::PosObject)) return nullptr;
  if constexpr (sizeof(T) <= kInlineInstanceSize &&
                alignof(T) <= kInlineInstanceAlignment) {
    void* storage = nullptr;
    constexpr InstanceDestroy kEnd =
        std::is_trivially_destructible_v<T> ? nullptr : &EndPosInstance<T>;
    KOBContainer object = NewContainerWithStorage(type, kEnd, 0, &storage);
    if (object != nullptr) new (storage) T(std::forward<Args>(args)...);
    return object;
  } else {
    T* instance = NewInBlock<T>(std::forward<Args>(args)...);
    if (instance == nullptr) return nullptr;
    KOBContainer object =
        NewContainer(type, instance, &DeletePosInstance<T>, 0);
    if (object == nullptr) DeleteInBlock(instance);
    return object;
  }
}

}  // namespace pdfhost::internal

#endif  // PDFSETTINGS_HOST_POS_OBJECT_H
