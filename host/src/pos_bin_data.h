// The POS bindata: a type name (shared between bindata, shared_names.h) and
// bytes, copied when made (zero bytes is a valid bindata). The procedures of
// POSBinDataInterface, and the maker and accessor the other POS services use.
//
// Ownership and failure as for every POS object (pos_object.h). The type
// name and the bytes live as long as the bindata; GetBinData is never null
// for a bindata, also when it holds no bytes. Every procedure accepts a null
// or foreign handle and answers 0 or null; NewPOSBinData makes nothing for a
// null type name, or for null bytes with a non-zero size.
#ifndef PDFSETTINGS_HOST_POS_BIN_DATA_H
#define PDFSETTINGS_HOST_POS_BIN_DATA_H

#include <cstddef>
#include <string_view>

#include "object_model.h"
#include "shared_names.h"
#include "small_text.h"

namespace pdfhost::internal {

struct PosBinData {
  SharedName typeName;
  SmallText<12> bytes;  // with the name, fills the container's room
};
static_assert(sizeof(PosBinData) <= kInlineInstanceSize);  // no heap instance

// The type, defined at its first use; then read without a guard, since
// every POS call asks for it.
const ContainerType* DefinePosBinDataType();
inline constinit const ContainerType* gPosBinDataType = nullptr;
inline const ContainerType* PosBinDataType() {
  return gPosBinDataType != nullptr ? gPosBinDataType : DefinePosBinDataType();
}
POSObject MakePosBinData(std::string_view typeName, std::string_view bytes);
// The bindata's instance, or null when `object` is no POS bindata.
// Inline: every procedure on a PosBinData starts with it.
inline const PosBinData* AsPosBinData(POSObject object) {
  return static_cast<const PosBinData*>(InstanceOf(object, PosBinDataType()));
}

namespace pos_bin_data {
POSObject NewPOSBinData(const char* typeName, const void* bytes,
                        std::size_t size);
int32_t IsPOSBinData(POSObject object);
const char* GetTypeName(POSObject bindata);
const void* GetBinData(POSObject bindata);
std::size_t GetSize(POSObject bindata);
}  // namespace pos_bin_data

}  // namespace pdfhost::internal

#endif  // PDFSETTINGS_HOST_POS_BIN_DATA_H
