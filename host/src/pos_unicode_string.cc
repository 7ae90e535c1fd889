#include "pos_unicode_string.h"

#include <utility>

#include "pos_object.h"

namespace pdfhost::internal {

const ContainerType* DefinePosUnicodeStringType() {
  gPosUnicodeStringType =
      DefinePosValueType("POSUnicodeString", PosKind::kUnicodeString);
  return gPosUnicodeStringType;
}

namespace {

POSObject MakeFromBytes(std::vector<uint8_t> bytes) {
  // Two zero bytes form the zero unit that Length() leaves out: 3 units give 8 bytes, and 8 / 2 -
  // 1 = 3.
  bytes.push_back(0);
  bytes.push_back(0);
  return NewPosObject<PosUnicodeString>(PosUnicodeStringType(),
                                        PosUnicodeString{std::move(bytes)});
}

}  // namespace

POSObject MakePosUnicodeString(const uint8_t* units, std::size_t length) {
  return MakeFromBytes(std::vector<uint8_t>(units, units + 2 * length));
}

const PosUnicodeString* AsPosUnicodeString(POSObject object) {
  return static_cast<const PosUnicodeString*>(
      InstanceOf(object, PosUnicodeStringType()));
}

namespace pos_unicode_string {

POSObject NewPOSUnicodeString(const uint8_t* utf16) {
  CountCall();
  if (utf16 == nullptr) return nullptr;
  const uint8_t* units = utf16;
  bool littleEndian = false;
  if (units[0] == 0xFE && units[1] == 0xFF) {
    units += 2;
  } else if (units[0] == 0xFF && units[1] == 0xFE) {
    units += 2;
    littleEndian = true;
  }
  // Counts units, not bytes; a unit ends the text only when both its bytes are zero, so 00 41 does
  // not.
  std::size_t length = 0;
  while (units[2 * length] != 0 || units[2 * length + 1] != 0) ++length;
  std::vector<uint8_t> bytes(units, units + 2 * length);
  if (littleEndian) {
    // The size is 2 * length, so i + 1 stays in range; 41 00 becomes 00 41.
    for (std::size_t i = 0; i < bytes.size(); i += 2) {
      std::swap(bytes[i], bytes[i + 1]);
    }
  }
  return MakeFromBytes(std::move(bytes));
}

int32_t IsPOSUnicodeString(POSObject object) {
  CountCall();
  return AsPosUnicodeString(object) != nullptr;
}

const uint8_t* Get(POSObject string) {
  CountCall();
  const PosUnicodeString* instance = AsPosUnicodeString(string);
  return instance != nullptr ? instance->bytes.data() : nullptr;
}

}  // namespace pos_unicode_string
}  // namespace pdfhost::internal
