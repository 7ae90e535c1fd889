// WinRegistryHelper::ReadValuePairs: the name and data of every value of an
// application's subkey, as pairs of Unicode strings.
#include <cstring>

#include "binding/memory_blocks.h"
#include "filemgmt/registry_key.h"
#include "filemgmt/wide_text.h"
#include "filemgmt/win_registry_helper.h"

namespace {

using KOB_T_NMT::CPOSArray;

// Appends one pair per value of key to pairs, in enumeration order, until
// the enumeration stops. Throws what making a pair throws.
void AppendValuePairs(HKEY key, CPOSArray& pairs) {
  DWORD valueCount = 0;
  DWORD longestName = 0;
  DWORD longestData = 0;
  if (RegQueryInfoKeyA(key, nullptr, nullptr, nullptr, nullptr, nullptr,
                       nullptr, &valueCount, &longestName, &longestData,
                       nullptr, nullptr) != ERROR_SUCCESS) {
    return;
  }
  // The data buffer is one unit longer than the longest data and cleared
  // before every read, so the data taken as text always ends inside it.
  const std::size_t nameUnits = std::size_t{longestName} + 1;
  const std::size_t dataUnits = std::size_t{longestData} / 2 + 2;
  KOB_T_NMT::CKOBUnitBlock name(static_cast<std::ptrdiff_t>(nameUnits));
  KOB_T_NMT::CKOBUnitBlock data(static_cast<std::ptrdiff_t>(dataUnits));
  for (DWORD index = 0; index < valueCount; ++index) {
    std::memset(name.Units(), 0, nameUnits * sizeof(WCHAR));
    std::memset(data.Units(), 0, dataUnits * sizeof(WCHAR));
    DWORD nameSize = static_cast<DWORD>(nameUnits);
    DWORD dataSize = static_cast<DWORD>(dataUnits * sizeof(WCHAR));
    WCHAR* nameText = reinterpret_cast<WCHAR*>(name.Units());
    WCHAR* dataText = reinterpret_cast<WCHAR*>(data.Units());
    if (RegEnumValueW(key, index, nameText, &nameSize, nullptr, nullptr,
                      reinterpret_cast<BYTE*>(dataText),
                      &dataSize) != ERROR_SUCCESS) {
      return;
    }
    CPOSArray pair = CPOSArray::New();
    pair.Append(
        MakePOSUnicodeString(nameText, WideLength(nameText, nameUnits)));
    pair.Append(
        MakePOSUnicodeString(dataText, WideLength(dataText, dataUnits)));
    pairs.Append(pair);
  }
}

}  // namespace

CPOSArray WinRegistryHelper::ReadValuePairs(const char* applicationName) const {
  CPOSArray pairs = CPOSArray::New();
  if (!key_.IsOpen()) return pairs;
  const RegistryKey subkey(key_.Get(), applicationName, KEY_QUERY_VALUE);
  if (!subkey.IsOpen()) return pairs;
  try {
    AppendValuePairs(subkey.Get(), pairs);
  } catch (...) {
    // A pair that cannot be made ends the pairs; those gathered stay.
  }
  return pairs;
}
