/*
 * Tells the kind of a container by comparing its type pointer with those of the six value types,
 * defines such types with their shared object methods, and destroys objects nobody has taken.
 */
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

PosKind KindOf(KOBContainer object) {
  // Comparing pointers is enough because each accessor keeps returning the one type it defined.
  const ContainerType* type = TypeOf(object);
  if (type == nullptr) return PosKind::kNone;
  if (type == PosNumberType()) return PosKind::kNumber;
  if (type == PosStringType()) return PosKind::kString;
  if (type == PosUnicodeStringType()) return PosKind::kUnicodeString;
  if (type == PosBinDataType()) return PosKind::kBinData;
  if (type == PosArrayType()) return PosKind::kArray;
  if (type == PosDictType()) return PosKind::kDict;
  return PosKind::kNone;
}

const ContainerType* DefinePosValueType(const char* typeName) {
#define PDFHOST_ROW(name, type) PDFHOST_METHOD(pos_object_methods, name, type),
  std::vector<Method> methods{POS_OBJECT_METHODS(PDFHOST_ROW)};
#undef PDFHOST_ROW
  // One signature per type: the component caches methods per signature.
  std::string signature = std::string("POSObject/") + typeName;
  // For "POSNumber" the signature is "POSObject/POSNumber".
  return DefineType(typeName, signature.c_str(), std::move(methods));
}

void DiscardUnowned(KOBContainer object) {
  // Taking a reference and giving it back brings the count to zero, which destroys the object.
  // When none could be taken, there is none to release.
  if (ContainerAddRef(object) != nullptr) ContainerRelease(object);
}

}  // namespace pdfhost::internal
