/*
 * Keeps errors in two kinds of storage: heap objects registered in a live set, and two core
 * objects embedded in the shared books. Make puts an object into the set and Destroy takes it out,
 * while core objects are handed out by counting references. The interface procedures resolve a
 * handle through LiveObject before reading it, so one that is not alive gets a null or zero
 * answer. Release destroys a heap object at its last reference; ResetErrors destroys the remaining
 * ones whatever their counts.
 */
#include "error_objects.h"

#include <algorithm>
#include <cstdint>
#include <new>
#include <string>
#include <unordered_set>
#include <vector>

#include "accounting.h"
#include "atom_table.h"
#include "object_model.h"

namespace pdfhost {
namespace internal {
namespace {

struct ErrorObject {
  KOBStringAtom message;
  KOBStringAtom component;
  std::int32_t number;
  // At least 1 while the object is alive; in a core error this includes the host's own reference.
  std::int32_t refs;
  bool core;
};

struct Errors {
  std::unordered_set<ErrorObject*> live;  // every error but the core ones
  ErrorObject general{};
  ErrorObject outOfMemory{};
  bool coreZeroMissing = false;
  std::uint64_t addRefs = 0;
  std::uint64_t releases = 0;
};

ErrorObject CoreError(const char* message, const char* component,
                      std::int32_t number) {
  return ErrorObject{PermanentAtom(message), PermanentAtom(component), number,
                     1, true};
}

// Built at first use and never deleted, so that an error given back from a static destructor still
// finds the books.
Errors& errors() {
  static Errors& e = []() -> Errors& {
    auto* made = new Errors;
    made->general = CoreError("General error", "KOB", 0);
    made->outOfMemory = CoreError("Out of memory", "MUR", 1);
    return *made;
  }();
  return e;
}

ErrorObject* Object(KOBError error) {
  return reinterpret_cast<ErrorObject*>(error);
}

KOBError Handle(ErrorObject* object) {
  return reinterpret_cast<KOBError>(object);
}

// Compares addresses and reads nothing through the handle, so a pointer to freed memory may be
// passed in. The core errors are tested first because they are not in the live set.
ErrorObject* LiveObject(KOBError error) {
  Errors& e = errors();
  ErrorObject* object = Object(error);
  if (object == &e.general || object == &e.outOfMemory) return object;
  return e.live.count(object) != 0 ? object : nullptr;
}

KOBError Make(const char* message, const char* component, std::int32_t number) {
  auto* object = new (std::nothrow)
      ErrorObject{HoldAtom(message), HoldAtom(component), number, 1, false};
  // Needs no further allocation, and it takes a reference, so the caller releases this error like
  // a new one.
  if (object == nullptr) return OutOfMemoryError();
  errors().live.insert(object);
  return Handle(object);
}

// For errors from Make only: core errors have permanent atoms and sit inside Errors, so they must
// not be released or deleted here.
void Destroy(ErrorObject* object) {
  errors().live.erase(object);
  ReleaseHeldAtom(object->message);
  ReleaseHeldAtom(object->component);
  delete object;
}

KOBError TakeCore(ErrorObject& core) {
  ++core.refs;
  return Handle(&core);
}

std::string Describe(const ErrorObject& object) {
  return "\"" + std::string(AtomText(object.message)) + "\" " +
         AtomText(object.component) + " " + std::to_string(object.number);
}

}  // namespace

KOBError NewHostError(const std::string& message) {
  return Make(message.c_str(), "KOB", 0);
}

KOBError OutOfMemoryError() { return TakeCore(errors().outOfMemory); }

// Leaves out the host's own reference to each core error: after two OutOfMemoryError calls refs is
// 3 and adds 2. Release stops at 1, so neither difference goes negative.
std::size_t LiveErrorCount() {
  Errors& e = errors();
  return e.live.size() + (e.general.refs - 1) + (e.outOfMemory.refs - 1);
}

std::vector<std::string> LiveErrorTexts() {
  Errors& e = errors();
  std::vector<std::string> texts;
  for (const ErrorObject* object : e.live) texts.push_back(Describe(*object));
  // The set has no defined order; sorting makes the texts comparable between runs.
  std::sort(texts.begin(), texts.end());
  for (const ErrorObject* core : {&e.general, &e.outOfMemory}) {
    for (std::int32_t i = 1; i < core->refs; ++i) {
      texts.push_back(Describe(*core));
    }
  }
  return texts;
}

void ResetErrors() {
  Errors& e = errors();
  // A copy, because Destroy erases from the live set and would invalidate the iterator of a loop
  // over it.
  std::vector<ErrorObject*> objects(e.live.begin(), e.live.end());
  for (ErrorObject* object : objects) Destroy(object);
  e.general.refs = 1;
  e.outOfMemory.refs = 1;
  e.coreZeroMissing = false;
  e.addRefs = 0;
  e.releases = 0;
}

namespace error_interface {

KOBError NewError(const char* message, const char* component,
                  std::int32_t number, void*, void*) {
  CountCall();
  if (ShouldFail(Resource::Error)) return nullptr;
  return Make(message != nullptr ? message : "",
              component != nullptr ? component : "", number);
}

KOBError GetCoreError(std::int32_t which) {
  CountCall();
  Errors& e = errors();
  if (which == 0) return e.coreZeroMissing ? nullptr : TakeCore(e.general);
  if (which == 1) return TakeCore(e.outOfMemory);
  return nullptr;
}

KOBError AddRef(KOBError error) {
  CountCall();
  // Counted before the handle is checked, so calls with a null or dead handle count too; Release
  // does the same.
  ++errors().addRefs;
  ErrorObject* object = LiveObject(error);
  if (object == nullptr) {
    if (error != nullptr) RecordMisuse("AddRef of an error object not alive");
    return nullptr;
  }
  ++object->refs;
  return error;
}

void Release(KOBError error) {
  CountCall();
  ++errors().releases;
  if (error == nullptr) return;
  ErrorObject* object = LiveObject(error);
  // A core error keeps the host's own reference.
  std::int32_t floor = object != nullptr && object->core ? 1 : 0;
  // A core error at refs 1 has nothing handed out, so one more Release is misuse and leaves it at
  // 1. That also keeps it from reaching 0 and Destroy below.
  if (object == nullptr || object->refs <= floor) {
    RecordMisuse("Release of an error object without a reference");
    return;
  }
  if (--object->refs == 0) Destroy(object);
}

// Adds no reference to the atom it answers; the error goes on holding it.
KOBStringAtom GetErrorMessage(KOBError error) {
  CountCall();
  ErrorObject* object = LiveObject(error);
  return object != nullptr ? object->message : nullptr;
}

KOBStringAtom GetComponent(KOBError error) {
  CountCall();
  ErrorObject* object = LiveObject(error);
  return object != nullptr ? object->component : nullptr;
}

std::int32_t GetID(KOBError error) {
  CountCall();
  ErrorObject* object = LiveObject(error);
  return object != nullptr ? object->number : 0;
}

// Each output may be null when the caller does not want it. For a handle not alive the others are
// still written, with null, null and 0.
void GetErrorInfo(KOBError error, KOBStringAtom* message,
                  KOBStringAtom* component, std::int32_t* number) {
  CountCall();
  ErrorObject* object = LiveObject(error);
  if (message != nullptr) *message = object ? object->message : nullptr;
  if (component != nullptr) *component = object ? object->component : nullptr;
  if (number != nullptr) *number = object ? object->number : 0;
}

}  // namespace error_interface

std::vector<Method> ErrorInterfaceMethods() {
#define PDFHOST_ROW(name, type) PDFHOST_METHOD(error_interface, name, type),
  return {KOB_ERROR_INTERFACE_METHODS(PDFHOST_ROW)};
#undef PDFHOST_ROW
}

}  // namespace internal

std::uint64_t ErrorAddRefCount() { return internal::errors().addRefs; }

std::uint64_t ErrorReleaseCount() { return internal::errors().releases; }

void SetCoreErrorZeroMissing(bool missing) {
  internal::errors().coreZeroMissing = missing;
}

}  // namespace pdfhost
