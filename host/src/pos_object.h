// What every POS object of the host shares: its kind, its container type and
// how one is made.
//
// A POS object is a container whose instance is the host's value (a number,
// a string, a Unicode string, a bindata, an array or a dictionary). Every POS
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

#include <memory>
#include <utility>

#include "object_model.h"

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

PosKind KindOf(KOBContainer object);

inline bool IsPosValue(KOBContainer object) {
  return KindOf(object) != PosKind::kNone;
}

// Defines the container type of one POS value kind, answering Clone and
// IsEqual. Called once per kind.
const ContainerType* DefinePosValueType(const char* typeName);

// Destroys an object that holds no reference (made by the host and then not
// handed out, after a later step failed). Null is ignored.
void DiscardUnowned(KOBContainer object);

template <typename T>
void DeletePosInstance(void* instance) {
  delete static_cast<T*>(instance);
}

// A new container of `type` owning a new T made from `args`, without a
// reference; null when fault injection or the object model refuses.
template <typename T, typename... Args>
KOBContainer NewPosObject(const ContainerType* type, Args&&... args) {
  if (ShouldFail(Resource::PosObject)) return nullptr;
  auto instance = std::make_unique<T>(std::forward<Args>(args)...);
  KOBContainer object =
      NewContainer(type, instance.get(), &DeletePosInstance<T>, 0);
  if (object != nullptr) instance.release();
  return object;
}

}  // namespace pdfhost::internal

#endif  // PDFSETTINGS_HOST_POS_OBJECT_H
