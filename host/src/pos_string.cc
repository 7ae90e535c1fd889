#include "pos_string.h"

#include "pos_object.h"

namespace pdfhost::internal {

const ContainerType* DefinePosStringType() {
  gPosStringType = DefinePosValueType("POSString", PosKind::kString);
  return gPosStringType;
}

POSObject MakePosString(std::string_view text) {
  return NewPosObject<PosString>(PosStringType(),
                                 PosString{decltype(PosString::text)(text)});
}

namespace pos_string {

POSObject NewPOSString(const char* text) {
  CountCall();
  // A string_view must not be built from a null pointer.
  if (text == nullptr) return nullptr;
  return MakePosString(text);
}

int32_t IsPOSString(POSObject object) {
  CountCall();
  return AsPosString(object) != nullptr;
}

const char* Get(POSObject string) {
  CountCall();
  const PosString* instance = AsPosString(string);
  return instance != nullptr ? instance->text.c_str() : nullptr;
}

}  // namespace pos_string
}  // namespace pdfhost::internal
