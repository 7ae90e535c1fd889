#include "containers.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <unordered_map>
#include <vector>

#include "accounting.h"
#include "atom_table.h"
#include "error_objects.h"
#include "loaded_code.h"
#include "object_model.h"
#include "slot_pool.h"

namespace pdfhost::internal {
namespace {

static_assert(offsetof(ContainerObject, signatureText) ==
              offsetof(ContainerObject, typeNameText) + sizeof(void*));
static_assert(offsetof(ContainerObject, instance) ==
              offsetof(ContainerObject, typeNameText) + 2 * sizeof(void*));
// A container fills one slot of the size the books count.
static_assert(sizeof(ContainerObject) + SlotPool::kPayloadAlignment ==
              pdfhost::kContainerSlotBytes);

// Owns every type. Each is allocated by itself, so the pointers held by containers and by
// clientTypes stay valid while the vector grows. ResetContainers leaves the types in place.
struct Containers {
  std::vector<std::unique_ptr<ContainerType>> types;
  // Types of containers made by NewFullContainer and NewContainer, by name.
  std::unordered_map<std::string, const ContainerType*> clientTypes;
};

Containers& containers() {
  static Containers& c = *new Containers;
  return c;
}

// Gives the slot back for reuse however the destroy procedure ends.
struct SlotRecycler {
  SlotPool& pool;
  void* slot;
  ~SlotRecycler() { pool.Recycle(slot); }
};

// Defines a type on the first use of a name and answers the same one afterwards, so repeated names
// add no types. The name "Foo" gets the signature "KOBClientContainer/Foo" and no methods, so
// GetMethod on such a container yields a null procedure.
const ContainerType* ClientType(const char* typeName) {
  Containers& c = containers();
  auto found = c.clientTypes.find(typeName);
  if (found != c.clientTypes.end()) return found->second;
  std::string signature = std::string("KOBClientContainer/") + typeName;
  const ContainerType* type = DefineType(typeName, signature.c_str(), {});
  c.clientTypes.emplace(typeName, type);
  return type;
}

// Null means success, and the new container then has one reference. The out value is cleared
// before the other checks, so that every later failure leaves a null there.
KOBError MakeClientContainer(KOBContainer* out, void* object,
                             KOBStringAtom typeName, KOBDestroyProc destroy) {
  if (out == nullptr) return NewHostError("no place for the container");
  *out = nullptr;
  const char* name = AtomText(typeName);
  if (name == nullptr) return NewHostError("invalid container type name");
  if (ShouldFail(Resource::Container)) return OutOfMemoryError();
  *out = NewContainer(ClientType(name), object, destroy, 1);
  return *out != nullptr ? nullptr : OutOfMemoryError();
}

// What each NewFullContainer that made a container was given, in order.
std::vector<FullContainerRecord>& FullContainers() {
  static auto& log = *new std::vector<FullContainerRecord>;
  return log;
}

// The procedure type must match as well as the name, so a method asked for under another type
// counts as lacking.
const Method* FindMethod(const ContainerType& type, const char* name,
                         const char* typeName) {
  for (const Method& method : type.methods) {
    if (method.name == name && method.typeName == typeName) return &method;
  }
  return nullptr;
}

}  // namespace

// Both atoms are permanent, so their text pointers last as long as the type, also across
// ResetAtoms. As equal texts share one atom, a type's name can be compared by pointer.
const ContainerType* DefineType(const char* typeName, const char* signature,
                                std::vector<Method> methods) {
  KOBStringAtom nameAtom = PermanentAtom(typeName);
  KOBStringAtom signatureAtom = PermanentAtom(signature);
  auto type = std::make_unique<ContainerType>(
      ContainerType{nameAtom, signatureAtom, AtomText(nameAtom),
                    AtomText(signatureAtom), std::move(methods)});
  const ContainerType* defined = type.get();
  containers().types.push_back(std::move(type));
  return defined;
}

KOBContainer NewContainer(const ContainerType* type, void* instance,
                          InstanceDestroy destroy, std::int32_t initialRefs) {
  ContainerObject* object = NewContainerObject(type, initialRefs);
  if (object == nullptr) return nullptr;
  object->instance = instance;
  new (object->storage) InstanceDestroy(destroy);
  return reinterpret_cast<KOBContainer>(object);
}

void DestroyContainerRunning(ContainerObject* object, InstanceDestroy destroy) {
  SlotPool& pool = containerSlots.value;
  pool.MarkDead(object);
  SlotRecycler recycler{pool, object};
  destroy(object->instance);
}

// A release of a handle not alive, or of one without a reference: noted,
// and the second one destroys what is left.
void MisusedRelease(KOBContainer container) {
  ContainerObject* object = LiveContainer(container);
  if (object == nullptr) {
    RecordMisuse("Release of a container not alive");
    return;
  }
  RecordMisuse("Release of a " + std::string(object->typeNameText) +
               " container without a reference");
  if (--object->refs() <= 0) DestroyContainer(object);
}

std::size_t LiveContainerCount() { return containerSlots.value.LiveCount(); }

std::size_t PeakContainerCount() { return containerSlots.value.PeakCount(); }

void ResetPeakContainerCount() { containerSlots.value.ResetPeak(); }

std::map<std::string, std::size_t> LiveContainersByType() {
  std::map<std::string, std::size_t> byType;
  containerSlots.value.ForEachLive([&byType](void* slot) {
    // Counts by name text, so different types with the same name share one total.
    ++byType[static_cast<const ContainerObject*>(slot)->typeNameText];
  });
  return byType;
}

void ResetContainers() {
  SlotPool& pool = containerSlots.value;
  // Destroy procedures may release (and so destroy) other containers, or
  // even make new ones; go on until none is left.
  while (pool.LiveCount() != 0) {
    pool.ForEachLive([](void* slot) {
      auto* object = static_cast<ContainerObject*>(slot);
      if (!object->HoldsInstanceInside() &&
          !CodeIsLoaded(object->OutsideDestroy())) {
        object->OutsideDestroy() = nullptr;
      }
      DestroyContainer(object);
    });
  }
  pool.Clear();
  FullContainers().clear();
}

namespace container_interface {

// The three integers are ignored. An interface name that is not alive does not fail the call; it
// is logged as an empty text.
KOBError NewFullContainer(KOBContainer* out, void* object,
                          KOBStringAtom typeName, KOBDestroyProc destroy,
                          KOBStringAtom interfaceName, std::int32_t,
                          std::int32_t, std::int32_t) {
  CountCall();
  KOBError error = MakeClientContainer(out, object, typeName, destroy);
  // The interface name stays with the host (the caller may delete its atom
  // right after this call).
  if (error == nullptr) {
    // Comes only after success, so a refused call leaves no permanent atom for the interface name.
    MakePermanent(interfaceName);
    const char* interfaceText = AtomText(interfaceName);
    try {
      FullContainers().push_back(
          {AtomText(typeName), interfaceText != nullptr ? interfaceText : ""});
    } catch (const std::bad_alloc&) {
      // The log is for tests; a container is never refused for it.
    }
  }
  return error;
}

KOBError NewContainer(KOBContainer* out, void* object, KOBStringAtom typeName,
                      KOBDestroyProc destroy) {
  CountCall();
  return MakeClientContainer(out, object, typeName, destroy);
}

KOBError CloneContainer(KOBContainer* out, KOBContainer) {
  CountCall();
  if (out != nullptr) *out = nullptr;
  return NewHostError("CloneContainer is not supported by this host");
}

KOBContainer AddRef(KOBContainer container) {
  CountCall();
  return ContainerAddRef(container);
}

void Release(KOBContainer container) {
  CountCall();
  ContainerRelease(container);
}

void DecrementWithoutDelete(KOBContainer container) {
  CountCall();
  ContainerObject* object = LiveContainer(container);
  if (object == nullptr || object->refs() <= 0) {
    if (container != nullptr) {
      RecordMisuse("DecrementWithoutDelete of a container without a reference");
    }
    return;
  }
  --object->refs();
}

void DeleteUnownedContainer(KOBContainer container) {
  CountCall();
  ContainerObject* object = LiveContainer(container);
  if (object == nullptr || object->refs() > 0) {
    if (container != nullptr) {
      RecordMisuse("DeleteUnownedContainer of a container owned or not alive");
    }
    return;
  }
  DestroyContainer(object);
}

KOBError RegisterInterface(KOBStringAtom, KOBStringAtom) {
  CountCall();
  return NewHostError("RegisterInterface is not supported by this host");
}

KOBError RegisterInstance(KOBContainer, void*, KOBStringAtom) {
  CountCall();
  return NewHostError("RegisterInstance is not supported by this host");
}

KOBError GetMethod(KOBProc* out, KOBContainer container,
                   KOBStringAtom methodName, KOBStringAtom procTypeName,
                   std::int32_t) {
  CountCall();
  if (out == nullptr) return NewHostError("no place for the method");
  *out = nullptr;
  ContainerObject* object = LiveContainer(container);
  if (object == nullptr) return NewHostError("invalid container");
  const char* name = AtomText(methodName);
  const char* typeName = AtomText(procTypeName);
  if (name == nullptr || typeName == nullptr) {
    return NewHostError("invalid method name");
  }
  // A method the type lacks is no error: the procedure stays null.
  if (const Method* method = FindMethod(*object->type, name, typeName)) {
    *out = method->proc;
  }
  return nullptr;
}

// For a live container this succeeds with a null procedure, the same answer GetMethod gives for a
// method the type lacks.
KOBError GetParentMethod(KOBProc* out, KOBContainer container, KOBStringAtom,
                         KOBStringAtom, std::int32_t) {
  CountCall();
  if (out == nullptr) return NewHostError("no place for the method");
  *out = nullptr;
  // Host types have no parent type.
  if (LiveContainer(container) == nullptr)
    return NewHostError("invalid container");
  return nullptr;
}

// An atom not alive has a null text, which never equals a type's name, so it also answers null.
// The caller cannot tell a wrong type from a null instance; NGetInstance reports each as its own
// error.
void* GetInstance(KOBContainer container, KOBStringAtom typeName) {
  CountCall();
  ContainerObject* object = LiveContainer(container);
  // Both texts are atom texts, so equal names share one pointer.
  if (object == nullptr || object->typeNameText != AtomText(typeName)) {
    return nullptr;
  }
  return object->instance;
}

KOBError NGetInstance(void** out, KOBContainer container,
                      KOBStringAtom typeName) {
  CountCall();
  if (out == nullptr) return NewHostError("no place for the instance");
  *out = nullptr;
  ContainerObject* object = LiveContainer(container);
  if (object == nullptr) return NewHostError("invalid container");
  const char* name = AtomText(typeName);
  if (name == nullptr || object->typeNameText != name) {
    return NewHostError(std::string("container holds no instance of type ") +
                        (name != nullptr ? name : "(invalid atom)"));
  }
  if (object->instance == nullptr) {
    return NewHostError("container holds no instance");
  }
  *out = object->instance;
  return nullptr;
}

// Adds no reference for the caller. The atom is permanent and so outlives the container.
KOBStringAtom GetSignature(KOBContainer container) {
  CountCall();
  ContainerObject* object = LiveContainer(container);
  return object != nullptr ? object->type->signature : nullptr;
}

std::int32_t* DebugGetRefCountAddr(KOBContainer container) {
  CountCall();
  ContainerObject* object = LiveContainer(container);
  return object != nullptr ? &object->refs() : nullptr;
}

// With 8-byte pointers, the type name is at this offset, the signature text at 8 more and the
// instance at 16 more.
std::int32_t GetOffsetToPrimaryInstance() {
  CountCall();
  return static_cast<std::int32_t>(offsetof(ContainerObject, typeNameText));
}

}  // namespace container_interface

std::vector<Method> ContainerInterfaceMethods() {
#define PDFHOST_ROW(name, type) PDFHOST_METHOD(container_interface, name, type),
  return {KOB_CONTAINER_INTERFACE_METHODS(PDFHOST_ROW)};
#undef PDFHOST_ROW
}

}  // namespace pdfhost::internal

namespace pdfhost {

// Answers a copy, which a later ResetContainers does not empty.
std::vector<FullContainerRecord> FullContainerLog() {
  return internal::FullContainers();
}

}  // namespace pdfhost
