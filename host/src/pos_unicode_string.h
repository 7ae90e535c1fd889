// The POS Unicode string: UTF-16 units, kept in big-endian byte order with a
// zero unit after them. The procedures of POSUnicodeStringInterface, and the
// maker and accessor the other POS services use.
//
// NewPOSUnicodeString reads units up to the first zero unit: after the mark
// FE FF they are big-endian (the mark is dropped), after FF FE little-endian
// (swapped, the mark dropped), without a mark big-endian. Get gives the
// big-endian bytes, ended by a zero unit, valid while the string lives.
//
// Ownership and failure as for every POS object (pos_object.h). Every
// procedure accepts a null or foreign handle and answers 0 or null;
// NewPOSUnicodeString of a null pointer makes nothing.
#ifndef PDFSETTINGS_HOST_POS_UNICODE_STRING_H
#define PDFSETTINGS_HOST_POS_UNICODE_STRING_H

#include <cstddef>
#include <cstdint>
#include <vector>

#include "object_model.h"

namespace pdfhost::internal {

struct PosUnicodeString {
  std::vector<uint8_t> bytes;  // big-endian units, then one zero unit

  // Units before the zero unit.
  std::size_t Length() const { return bytes.size() / 2 - 1; }
};

// The type, defined at its first use; then read without a guard, since
// every POS call asks for it.
const ContainerType* DefinePosUnicodeStringType();
inline constinit const ContainerType* gPosUnicodeStringType = nullptr;
inline const ContainerType* PosUnicodeStringType() {
  return gPosUnicodeStringType != nullptr ? gPosUnicodeStringType
                                          : DefinePosUnicodeStringType();
}
// A new string of `length` big-endian units at `units` (no zero unit needed).
POSObject MakePosUnicodeString(const uint8_t* units, std::size_t length);
// The string's instance, or null when `object` is no POS Unicode string.
const PosUnicodeString* AsPosUnicodeString(POSObject object);

namespace pos_unicode_string {
POSObject NewPOSUnicodeString(const uint8_t* utf16);
int32_t IsPOSUnicodeString(POSObject object);
const uint8_t* Get(POSObject string);
}  // namespace pos_unicode_string

}  // namespace pdfhost::internal

#endif  // PDFSETTINGS_HOST_POS_UNICODE_STRING_H
