// The host's own object model, shared by the broker services and the POS
// services inside the host library (never seen by a component).
//
// A container is one 64-byte slot of the host's container pool: its
// reference count in the slot's header, its type, then, at PrimaryOffset(),
// the three pointers a component may read (type-name text, signature text,
// instance), then 24 bytes of room: either a small instance of the host's
// (a number, a string of up to 19 bytes, a bindata of up to 11, an array),
// destroyed by its type's procedure, or, for an instance elsewhere (a
// client's object, a larger instance on the heap), the procedure that
// destroys that one. Every container belongs to a
// ContainerType, which lives as long as the process and answers GetMethod from
// its method list. The look-ups of live containers are inline: every POS
// procedure makes them.
//
// Threads: single-threaded, like the whole host.
// Failure: nothing here throws; makers answer null when fault injection (or
// memory) says no.
#ifndef PDFSETTINGS_HOST_OBJECT_MODEL_H
#define PDFSETTINGS_HOST_OBJECT_MODEL_H

#include <array>
#include <cstddef>
#include <cstdint>
#include <new>
#include <string>
#include <vector>

#include "immortal.h"
#include "pdfsettings/host.h"
#include "pdfsettings/kob_abi.h"
#include "slot_pool.h"

namespace pdfhost::internal {

// Calls into host procedures since the last reset (CallCount()).
inline std::uint64_t callCount = 0;

// Counts one call into a host procedure. Every procedure the host hands out
// calls this first.
inline void CountCall() { ++callCount; }

// The counters every allocation moves (AllocationCount) and the faults that
// FailNth and FailFrom armed; kept apart from the rest of the books
// (accounting.cc) so that the common case, no fault armed, is a few inline
// instructions.
inline constexpr std::size_t kResources =
    static_cast<std::size_t>(Resource::Any) + 1;
struct FaultPlan {
  std::array<std::uint64_t, kResources> allocations{};
  // The allocation count at which the armed fault fires; 0 when none.
  std::array<std::uint64_t, kResources> failAt{};
  // Whether the armed fault stays armed after it fired, failing every later
  // allocation too (FailFrom).
  std::array<bool, kResources> sticky{};
  std::size_t armed = 0;  // entries of failAt that are not 0
};
inline constinit FaultPlan faultPlan;

// ShouldFail once the allocation is counted and some fault is armed.
bool ArmedFaultFires(Resource resource);

// One allocation of `resource`: counts it (AllocationCount) and answers true
// when fault injection makes this one fail. Resource::Any is counted too.
inline bool ShouldFail(Resource resource) {
  // Both counters move on every allocation, so that either fault can fire.
  auto own = static_cast<std::size_t>(resource);
  constexpr auto any = static_cast<std::size_t>(Resource::Any);
  if (own != any) ++faultPlan.allocations[own];
  ++faultPlan.allocations[any];
  return faultPlan.armed != 0 && ArmedFaultFires(resource);
}

// An atom the host keeps for itself for the life of the process (type names,
// signatures, POS keys it owns are NOT these). Not counted as live, never
// failed by fault injection, survives Reset.
KOBStringAtom PermanentAtom(const char* text);

// Atom references for host-side holders (a dictionary keeps its key atoms).
// These count as live atoms like the component's.
KOBStringAtom AtomAddRef(KOBStringAtom atom);
void AtomRelease(KOBStringAtom atom);
const char* AtomText(KOBStringAtom atom);

struct Method {
  std::string name;      // method name, e.g. "Clone"
  std::string typeName;  // procedure type name, e.g. "POSObjectCloneProc"
  KOBProc proc;
};

// A Method for `proc`, which must have exactly the procedure type Proc.
template <typename Proc>
Method MethodOf(const char* name, const char* typeName, Proc proc) {
  return Method{name, typeName, reinterpret_cast<KOBProc>(proc)};
}

// The Method for the procedure `ns::name` of procedure type `type`, checked
// at compile time. With an X-macro method list of kob_abi.h:
//   #define ROW(name, type) PDFHOST_METHOD(my_interface, name, type),
//   std::vector<Method> methods{KOB_..._METHODS(ROW)};
#define PDFHOST_METHOD(ns, name, type) \
  ::pdfhost::internal::MethodOf<::type>(#name, #type, &ns::name)

// Makes `methods` answer the lookup function under `interfaceName`: a lookup
// finds a method when interface name, method name and procedure type name all
// match. Call once per interface; later calls for the same name replace it.
// Registered interfaces live as long as the process (Reset keeps them).
void RegisterHostInterface(const char* interfaceName,
                           std::vector<Method> methods);

// Registers the POS interfaces with RegisterHostInterface. The host calls it
// once, at its first use, after its own broker interfaces.
void RegisterPosInterfaces();

using InstanceDestroy = void (*)(void* instance);

// A container type: its name and signature are permanent atoms; objects of
// one type share one signature text pointer.
struct ContainerType {
  KOBStringAtom typeName;
  KOBStringAtom signature;
  const char* typeNameText;  // the texts of the two atoms
  const char* signatureText;
  std::vector<Method> methods;
  // Ends the lifetime of an instance inside a container of this type; set
  // by the first NewContainerWithStorage of the type, the same for all.
  mutable InstanceDestroy inlineDestroy = nullptr;
  // The kind of value a layer above keeps in containers of this type (the
  // POS layer's PosKind), set once when it defines the type; 0 for none.
  mutable int valueKind = 0;
};

// Defines a type for the life of the process (call once per type, keep the
// pointer). The signature text is chosen by the caller and must differ
// between types that answer different method lists.
const ContainerType* DefineType(const char* typeName, const char* signature,
                                std::vector<Method> methods);

// A new container of `type` owning `instance`, with `initialRefs` references
// (0 for objects returned without a reference, 1 for NewFullContainer).
// destroy runs with the instance when the last reference goes. Does not
// consult fault injection: the caller calls ShouldFail for its own resource.
KOBContainer NewContainer(const ContainerType* type, void* instance,
                          InstanceDestroy destroy, int32_t initialRefs);

// Bytes of room a container has for an instance of its own, and their
// alignment.
inline constexpr std::size_t kInlineInstanceSize = 24;
inline constexpr std::size_t kInlineInstanceAlignment =
    SlotPool::kPayloadAlignment;

// The layout of a container. The type comes first so that the three
// pointers a component reads sit at a non-zero offset: a component that
// assumes offset 0 reads the wrong field. The reference count is the
// owner's word of the slot's header (SlotPool::OwnerWord), just before.
struct ContainerObject {
  std::int32_t& refs() { return SlotPool::OwnerWord(this); }
  const ContainerType* type;
  // The primary block: type-name text, signature text, instance.
  const char* typeNameText;
  const char* signatureText;
  void* instance;
  // The instance, when it lives inside the container; else the procedure
  // that destroys the instance (OutsideDestroy).
  alignas(kInlineInstanceAlignment) unsigned char storage[kInlineInstanceSize];

  bool HoldsInstanceInside() const { return instance == storage; }
  // For an instance elsewhere: what destroys it (null for nothing).
  InstanceDestroy& OutsideDestroy() {
    return *std::launder(reinterpret_cast<InstanceDestroy*>(storage));
  }
};

// Every container is a slot of this pool (containers.h).
inline constinit Immortal<SlotPool> containerSlots{sizeof(ContainerObject)};
inline constexpr std::size_t kContainerStride =
    SlotPool::StrideFor(sizeof(ContainerObject));

// A new container of `type` in a slot of the pool, its instance not yet
// set, its storage uninitialised; null without memory.
inline ContainerObject* NewContainerObject(const ContainerType* type,
                                           std::int32_t initialRefs) {
  if (type == nullptr) return nullptr;
  void* slot = containerSlots.value.Take();
  if (slot == nullptr) return nullptr;
  auto* object = new (slot) ContainerObject;
  object->type = type;
  object->refs() = initialRefs;
  object->typeNameText = type->typeNameText;
  object->signatureText = type->signatureText;
  object->instance = nullptr;
  return object;
}

// Like NewContainer, for an instance that lives inside the container: sets
// *storage to its kInlineInstanceSize bytes, where the caller constructs the
// instance at once, before any other host call (null and no container when
// none can be made). destroy runs with the storage and must end the
// instance's lifetime without freeing it (null for an instance that needs
// no end); the storage goes with the container. Every container of one
// type is made the one way or the other, with the same destroy.
inline KOBContainer NewContainerWithStorage(const ContainerType* type,
                                            InstanceDestroy destroy,
                                            std::int32_t initialRefs,
                                            void** storage) {
  *storage = nullptr;
  ContainerObject* object = NewContainerObject(type, initialRefs);
  if (object == nullptr) return nullptr;
  type->inlineDestroy = destroy;
  object->instance = object->storage;
  *storage = object->storage;
  return reinterpret_cast<KOBContainer>(object);
}

// The container when `container` is a live one, else null. Constant time;
// reads nothing for a handle that is no container.
inline ContainerObject* LiveContainer(KOBContainer container) {
  return containerSlots.value.IsLive<kContainerStride>(container)
             ? reinterpret_cast<ContainerObject*>(container)
             : nullptr;
}

// The same for a handle that was a live container when the caller took a
// reference to it (an iterator's dictionary): only its header is read.
inline ContainerObject* LiveHeldContainer(KOBContainer container) {
  return container != nullptr && SlotPool::IsLiveSlot(container)
             ? reinterpret_cast<ContainerObject*>(container)
             : nullptr;
}

// The instance when `container` is a live container of exactly `type`;
// null for null, released or foreign handles.
inline void* InstanceOf(KOBContainer container, const ContainerType* type) {
  ContainerObject* object = LiveContainer(container);
  return object != nullptr && object->type == type ? object->instance : nullptr;
}

// The container's type when it is live, else null.
inline const ContainerType* TypeOf(KOBContainer container) {
  ContainerObject* object = LiveContainer(container);
  return object != nullptr ? object->type : nullptr;
}

// A live container's type and instance in one look-up; both null for null,
// released or foreign handles.
struct ContainerView {
  const ContainerType* type = nullptr;
  void* instance = nullptr;
};
inline ContainerView ViewOf(KOBContainer container) {
  ContainerObject* object = LiveContainer(container);
  if (object == nullptr) return {};
  return {object->type, object->instance};
}

// Host-side references (a dictionary or array holding a value). Null and
// invalid handles are ignored; AddRef answers the container or null.
inline KOBContainer ContainerAddRef(KOBContainer container) {
  ContainerObject* object = LiveContainer(container);
  if (object == nullptr) return nullptr;
  ++object->refs();
  return container;
}

// Gives back one reference; the last one destroys the container. A release
// of a handle not alive, or of one without a reference, is misuse.
//
// DestroyContainer kills the container, runs its destroy procedure, then
// frees its slot (the slot outlives the procedure because the instance may
// live inside it); a container whose instance needs no end is done inline.
void DestroyContainerRunning(ContainerObject* object, InstanceDestroy destroy);
inline void DestroyContainer(ContainerObject* object) {
  InstanceDestroy destroy = object->HoldsInstanceInside()
                                ? object->type->inlineDestroy
                                : object->OutsideDestroy();
  if (destroy != nullptr) return DestroyContainerRunning(object, destroy);
  SlotPool& pool = containerSlots.value;
  pool.MarkDead(object);
  pool.Recycle(object);
}
void MisusedRelease(KOBContainer container);
inline void ContainerRelease(KOBContainer container) {
  ContainerObject* object = LiveContainer(container);
  if (object != nullptr && object->refs() > 0) {
    if (--object->refs() == 0) DestroyContainer(object);
  } else if (container != nullptr) {
    MisusedRelease(container);
  }
}

}  // namespace pdfhost::internal

#endif  // PDFSETTINGS_HOST_OBJECT_MODEL_H
