#include "pos_object.h"

#include <string>

#include "pos_array.h"
#include "pos_bin_data.h"
#include "pos_clone.h"
#include "pos_dict.h"
#include "pos_equal.h"
#include "pos_number.h"
#include "pos_string.h"
#include "pos_unicode_string.h"

namespace pdfhost::internal {

const ContainerType* DefinePosValueType(const char* typeName, PosKind kind) {
#define PDFHOST_ROW(name, type) PDFHOST_METHOD(pos_object_methods, name, type),
  std::vector<Method> methods{POS_OBJECT_METHODS(PDFHOST_ROW)};
#undef PDFHOST_ROW
  // One signature per type: the component caches methods per signature.
  std::string signature = std::string("POSObject/") + typeName;
  const ContainerType* type =
      DefineType(typeName, signature.c_str(), std::move(methods));
  type->valueKind = static_cast<int>(kind);
  return type;
}

void DiscardUnowned(KOBContainer object) {
  // Taking a reference and giving it back brings the count to zero, which destroys the object.
  // When none could be taken, there is none to release.
  if (ContainerAddRef(object) != nullptr) ContainerRelease(object);
}

}  // namespace pdfhost::internal
