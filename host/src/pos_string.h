// The POS string: an 8-bit text, copied when made (the empty text is a
// string). The procedures of POSStringInterface, and the maker and accessor
// the other POS services use.
//
// Ownership and failure as for every POS object (pos_object.h). Get's text
// lives as long as the string. Every procedure accepts a null or foreign
// handle and answers 0 or null; NewPOSString of a null text makes nothing.
#ifndef PDFSETTINGS_HOST_POS_STRING_H
#define PDFSETTINGS_HOST_POS_STRING_H

#include <string_view>

#include "object_model.h"
#include "small_text.h"

namespace pdfhost::internal {

struct PosString {
  SmallText<20> text;  // fills the container's room
};
static_assert(sizeof(PosString) <= kInlineInstanceSize);  // no heap instance

// The type, defined at its first use; then read without a guard, since
// every POS call asks for it.
const ContainerType* DefinePosStringType();
inline constinit const ContainerType* gPosStringType = nullptr;
inline const ContainerType* PosStringType() {
  return gPosStringType != nullptr ? gPosStringType : DefinePosStringType();
}
POSObject MakePosString(std::string_view text);
// The string's instance, or null when `object` is no POS string.
// Inline: every procedure on a PosString starts with it.
inline const PosString* AsPosString(POSObject object) {
  return static_cast<const PosString*>(InstanceOf(object, PosStringType()));
}

namespace pos_string {
POSObject NewPOSString(const char* text);
int32_t IsPOSString(POSObject object);
const char* Get(POSObject string);
}  // namespace pos_string

}  // namespace pdfhost::internal

#endif  // PDFSETTINGS_HOST_POS_STRING_H
