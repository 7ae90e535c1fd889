#include "filemgmt/win_registry_helper.h"

#include <cstring>

#include "binding/memory_blocks.h"

WinRegistryHelper::WinRegistryHelper(HKEY hive, const char* path) noexcept
    : key_(hive, path, KEY_READ) {}

bool WinRegistryHelper::IsOpen() const { return key_.IsOpen(); }

void WinRegistryHelper::StoreDefaultValue(const SharedUnicodeString&) {}

bool WinRegistryHelper::ReadDefaultValue(SharedUnicodeString& value) const {
  if (!key_.IsOpen()) return false;
  static constexpr WCHAR kDefaultValue[] = {0};
  DWORD type = 0;
  DWORD size = 0;
  if (RegQueryValueExW(key_.Get(), kDefaultValue, nullptr, &type, nullptr,
                       &size) != ERROR_SUCCESS ||
      type != REG_SZ || size < sizeof(WCHAR)) {
    return false;
  }
  // One unit more than the data holds, zero, so the text always ends inside
  // the buffer, also when the stored data has no terminator.
  const std::size_t units = size / sizeof(WCHAR);
  KOB_T_NMT::CKOBUnitBlock buffer(static_cast<std::ptrdiff_t>(units + 1));
  std::memset(buffer.Units(), 0, (units + 1) * sizeof(WCHAR));
  DWORD readSize = size;
  if (RegQueryValueExW(key_.Get(), kDefaultValue, nullptr, nullptr,
                       reinterpret_cast<BYTE*>(buffer.Units()),
                       &readSize) != ERROR_SUCCESS) {
    return false;
  }
  // A text that is empty up to its first zero unit (the empty value, or one
  // of zero units only) names no folder.
  const WCHAR* text = reinterpret_cast<const WCHAR*>(buffer.Units());
  if (text[0] == 0) return false;
  value = SharedUnicodeString(text);
  return true;
}
