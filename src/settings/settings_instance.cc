/*
 * Wraps settings objects in broker containers and finds them again. Registration stores the object
 * under a type name; lookup first compares that name's pointer inside the container and asks the
 * broker only when this does not match. The broker calls the destroy function at the end, so all
 * three must agree on the pointer type behind void*.
 */
#include "settings/settings_instance.h"

#include <cstddef>

#include "binding/errors.h"
#include "binding/interface_tables.h"
#include "binding/string_atom.h"

namespace PDFSettingsImpl {

using KOB_T_NMT::CheckHostError;
using KOB_T_NMT::CKOBStringAtom;

namespace {

constexpr const char* kTypeName = "PDFSettingsImpl";
constexpr const char* kInterfaceName = "PDFSettingsInterface";

// The three pointers every container holds at the primary-instance offset.
struct PrimaryInstance {
  const char* typeName;
  const char* signature;
  void* instance;
};
// Fixes the layout to 8-byte pointers: a build with 4-byte pointers would put signature at 4 and
// stops here.
static_assert(offsetof(PrimaryInstance, signature) == 8 &&
              offsetof(PrimaryInstance, instance) == 16);

}  // namespace

// A derived object is converted to PDFSettingsObject* on entry, before it becomes void*; the casts
// back rely on exactly that type.
KOBContainer RegisterSettingsObject(PDFSettingsObject* object) {
  CKOBStringAtom interfaceName(kInterfaceName);
  CKOBStringAtom typeName(kTypeName);
  KOBContainer container = nullptr;
  CheckHostError(KOB_T_NMT::CoreContainer().NewFullContainer()(
      &container, object, typeName.Handle(), &DestroySettingsObject,
      interfaceName.Handle(), 0, 0, 0));
  return container;
}

PDFSettingsObject* GetSettingsObject(KOBContainer container) {
  CKOBStringAtom typeName(kTypeName);
  if (container != nullptr) {
    // Equal texts share one text in the broker, so a container of our type
    // names it with the atom's own pointer.
    const auto* primary = reinterpret_cast<const PrimaryInstance*>(
        reinterpret_cast<const char*>(container) +
        KOB_T_NMT::PrimaryInstanceOffset());
    if (primary->typeName == typeName.Text())
      return static_cast<PDFSettingsObject*>(primary->instance);
  }
  void* instance = nullptr;
  // Reached for a null container or another name pointer; the broker then decides, and its error
  // is raised before instance is used.
  CheckHostError(KOB_T_NMT::CoreContainer().NGetInstance()(&instance, container,
                                                           typeName.Handle()));
  return static_cast<PDFSettingsObject*>(instance);
}

void DestroySettingsObject(void* object) {
  // The virtual destructor makes this delete right for the stream and file classes too.
  delete static_cast<PDFSettingsObject*>(object);
}

}  // namespace PDFSettingsImpl
