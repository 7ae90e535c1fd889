// WinRegistryHelper::MergeShowHide: the administrator's show/hide flags
// below "ShowHide", one subkey per application, merged into the cloak table.
#include <cstdint>
#include <cstring>

#include "binding/memory_blocks.h"
#include "filemgmt/cloak_table.h"
#include "filemgmt/registry_key.h"
#include "filemgmt/win_registry_helper.h"
#include "pos/pos_number.h"

namespace {

using KOB_T_NMT::CKOBByteBlock;
using KOB_T_NMT::CPOSDict;

// Flag data is read into a zeroed buffer of this many bytes; longer data
// cannot be read.
constexpr DWORD kFlagBytes = 4;

// The data "0": the text "0" (30 00) or the number 48, read as a 32-bit
// little-endian number.
bool IsZeroFlag(const BYTE (&data)[kFlagBytes]) {
  const std::uint32_t number =
      std::uint32_t{data[0]} | (std::uint32_t{data[1]} << 8) |
      (std::uint32_t{data[2]} << 16) | (std::uint32_t{data[3]} << 24);
  return number == 0x30;
}

// Gives preset the flag of application in the table (a preset the table
// lacks is added).
void PutFlag(CPOSDict& table, const char* preset, const char* application,
             bool shown) {
  if (!table.Has(preset)) table.Put(preset, CPOSDict::New());
  CPOSDict flags = table.GetDict(preset, false);
  flags.Put(application, KOB_T_NMT::CPOSNumber(shown ? 1.0 : 0.0));
  table.Put(preset, flags);
}

// Merges one application's subkey into the table.
void MergeApplication(HKEY showHide, const char* application, CPOSDict& table) {
  const RegistryKey key(showHide, application, KEY_READ);
  if (!key.IsOpen()) return;
  DWORD valueCount = 0;
  DWORD longestName = 0;
  DWORD longestData = 0;
  if (RegQueryInfoKeyA(key.Get(), nullptr, nullptr, nullptr, nullptr, nullptr,
                       nullptr, &valueCount, &longestName, &longestData,
                       nullptr, nullptr) != ERROR_SUCCESS ||
      valueCount == 0) {
    return;
  }
  BYTE data[kFlagBytes] = {};
  DWORD dataSize = kFlagBytes;
  if (RegQueryValueExA(key.Get(), "", nullptr, nullptr, data, &dataSize) ==
          ERROR_SUCCESS &&
      IsZeroFlag(data)) {
    RemoveApplicationFlags(table, application);
    return;
  }
  const std::size_t nameBytes = std::size_t{longestName} + 1;
  CKOBByteBlock name(nameBytes);
  char* nameText = reinterpret_cast<char*>(name.Bytes());
  for (DWORD index = 0; index < valueCount; ++index) {
    std::memset(nameText, 0, nameBytes);
    std::memset(data, 0, sizeof data);
    DWORD nameSize = static_cast<DWORD>(nameBytes);
    dataSize = kFlagBytes;
    if (RegEnumValueA(key.Get(), index, nameText, &nameSize, nullptr, nullptr,
                      data, &dataSize) != ERROR_SUCCESS) {
      return;
    }
    PutFlag(table, nameText, application, !IsZeroFlag(data));
  }
}

void MergeApplications(HKEY showHide, CPOSDict& table) {
  DWORD subkeyCount = 0;
  DWORD longestSubkey = 0;
  if (RegQueryInfoKeyA(showHide, nullptr, nullptr, nullptr, &subkeyCount,
                       &longestSubkey, nullptr, nullptr, nullptr, nullptr,
                       nullptr, nullptr) != ERROR_SUCCESS) {
    return;
  }
  const std::size_t nameBytes = std::size_t{longestSubkey} + 1;
  CKOBByteBlock name(nameBytes);
  char* nameText = reinterpret_cast<char*>(name.Bytes());
  for (DWORD index = 0; index < subkeyCount; ++index) {
    std::memset(nameText, 0, nameBytes);
    DWORD nameSize = static_cast<DWORD>(nameBytes);
    if (RegEnumKeyExA(showHide, index, nameText, &nameSize, nullptr, nullptr,
                      nullptr, nullptr) != ERROR_SUCCESS) {
      continue;
    }
    MergeApplication(showHide, nameText, table);
  }
}

}  // namespace

void WinRegistryHelper::MergeShowHide(CPOSDict& cloakTable) const noexcept {
  if (!key_.IsOpen()) return;
  try {
    const RegistryKey showHide(key_.Get(), "ShowHide", KEY_READ);
    if (!showHide.IsOpen()) return;
    MergeApplications(showHide.Get(), cloakTable);
  } catch (...) {
    // The merge ends; the flags merged so far stay in the table.
  }
}
