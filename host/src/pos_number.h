// The POS number: a double. The procedures of POSNumberInterface, and the
// maker and accessor the other POS services use.
//
// Ownership and failure as for every POS object (pos_object.h). Every
// procedure accepts a null or foreign handle and answers 0.
#ifndef PDFSETTINGS_HOST_POS_NUMBER_H
#define PDFSETTINGS_HOST_POS_NUMBER_H

#include "object_model.h"

namespace pdfhost::internal {

struct PosNumber {
  double value = 0;
};

// The type, defined at its first use; then read without a guard, since
// every POS call asks for it.
const ContainerType* DefinePosNumberType();
inline constinit const ContainerType* gPosNumberType = nullptr;
inline const ContainerType* PosNumberType() {
  return gPosNumberType != nullptr ? gPosNumberType : DefinePosNumberType();
}
POSObject MakePosNumber(double value);
// The number's instance, or null when `object` is no POS number.
// Inline: every procedure on a PosNumber starts with it.
inline const PosNumber* AsPosNumber(POSObject object) {
  return static_cast<const PosNumber*>(InstanceOf(object, PosNumberType()));
}

namespace pos_number {
POSObject NewPOSNumber(double value);
int32_t IsPOSNumber(POSObject object);
double Get(POSObject number);
}  // namespace pos_number

}  // namespace pdfhost::internal

#endif  // PDFSETTINGS_HOST_POS_NUMBER_H
