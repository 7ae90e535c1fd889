// Deep copies of POS values: the object method Clone.
//
// Nested arrays and dictionaries are copied too; keys are shared atoms, and
// so are the numbers, strings, Unicode strings and bindata inside them:
// no procedure changes such a value, so a copy that holds the original
// (with a reference of its own) reads exactly as one that holds a copy, and
// costs no memory per value. A value given to Clone itself is copied. A
// value nested deeper than kMaxPosNesting (a dictionary that holds itself,
// for one) cannot be copied.
//
// Ownership: the copy comes without a reference, like every new POS object.
// Failure: null for a null or foreign handle, beyond the nesting limit, or
// when making any part of the copy fails; nothing of a failed copy is left.
#ifndef PDFSETTINGS_HOST_POS_CLONE_H
#define PDFSETTINGS_HOST_POS_CLONE_H

#include "object_model.h"

namespace pdfhost::internal {

POSObject ClonePosValue(POSObject object);

// The object method, for every POS value type.
namespace pos_object_methods {
POSObject Clone(POSObject object);
}  // namespace pos_object_methods

}  // namespace pdfhost::internal

#endif  // PDFSETTINGS_HOST_POS_CLONE_H
