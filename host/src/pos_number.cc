#include "pos_number.h"

#include "pos_object.h"

namespace pdfhost::internal {

const ContainerType* DefinePosNumberType() {
  gPosNumberType = DefinePosValueType("POSNumber", PosKind::kNumber);
  return gPosNumberType;
}

POSObject MakePosNumber(double value) {
  return NewPosObject<PosNumber>(PosNumberType(), PosNumber{value});
}

namespace pos_number {

POSObject NewPOSNumber(double value) {
  CountCall();
  return MakePosNumber(value);
}

int32_t IsPOSNumber(POSObject object) {
  CountCall();
  return AsPosNumber(object) != nullptr;
}

double Get(POSObject number) {
  CountCall();
  const PosNumber* instance = AsPosNumber(number);
  // A stored zero gives the same answer; IsPOSNumber tells the two apart.
  return instance != nullptr ? instance->value : 0.0;
}

}  // namespace pos_number
}  // namespace pdfhost::internal
