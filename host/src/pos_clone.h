// Deep copies of POS values: the object method Clone.
//
// Nested arrays and dictionaries are copied too; keys are shared atoms. A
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
