#include "pos_bin_data.h"

#include "pos_object.h"

namespace pdfhost::internal {

const ContainerType* DefinePosBinDataType() {
  gPosBinDataType = DefinePosValueType("POSBinData", PosKind::kBinData);
  return gPosBinDataType;
}

POSObject MakePosBinData(std::string_view typeName, std::string_view bytes) {
  return NewPosObject<PosBinData>(
      PosBinDataType(),
      PosBinData{SharedName(typeName), decltype(PosBinData::bytes)(bytes)});
}

namespace pos_bin_data {

POSObject NewPOSBinData(const char* typeName, const void* bytes,
                        std::size_t size) {
  CountCall();
  if (typeName == nullptr || (bytes == nullptr && size != 0)) return nullptr;
  std::string_view view;
  // Size 0 leaves the view empty without looking at the pointer, which may be null then. Otherwise
  // the size alone sets the length, so zero bytes inside the data are kept.
  if (size != 0) view = std::string_view(static_cast<const char*>(bytes), size);
  return MakePosBinData(typeName, view);
}

int32_t IsPOSBinData(POSObject object) {
  CountCall();
  return AsPosBinData(object) != nullptr;
}

const char* GetTypeName(POSObject bindata) {
  CountCall();
  const PosBinData* instance = AsPosBinData(bindata);
  return instance != nullptr ? instance->typeName.c_str() : nullptr;
}

const void* GetBinData(POSObject bindata) {
  CountCall();
  const PosBinData* instance = AsPosBinData(bindata);
  return instance != nullptr ? instance->bytes.data() : nullptr;
}

// 0 stands for an empty bindata as well as for a foreign handle; IsPOSBinData tells them apart.
std::size_t GetSize(POSObject bindata) {
  CountCall();
  const PosBinData* instance = AsPosBinData(bindata);
  return instance != nullptr ? instance->bytes.size() : 0;
}

}  // namespace pos_bin_data
}  // namespace pdfhost::internal
