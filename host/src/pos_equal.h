// Deep equality of POS values: the object method IsEqual.
//
// Two values are equal when they are of the same kind with equal content:
// numbers by value, strings byte for byte, Unicode strings unit for unit,
// bindata by type name and bytes, arrays element by element in order,
// dictionaries by the same keys with equal values in any order. An object is
// equal to itself. Comparing deeper than kMaxPosNesting answers "not equal".
//
// Failure: false for null or foreign handles; nothing is made or changed.
#ifndef PDFSETTINGS_HOST_POS_EQUAL_H
#define PDFSETTINGS_HOST_POS_EQUAL_H

#include "object_model.h"

namespace pdfhost::internal {

bool PosValuesEqual(POSObject a, POSObject b);

// The object method, for every POS value type.
namespace pos_object_methods {
int32_t IsEqual(POSObject a, POSObject b);
}  // namespace pos_object_methods

}  // namespace pdfhost::internal

#endif  // PDFSETTINGS_HOST_POS_EQUAL_H
