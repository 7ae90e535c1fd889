// The Reg* calls of platform/registry.h over the stand-in's hive readings.

#include <algorithm>
#include <cstring>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/posix/open_keys.h"
#include "platform/posix/registry_tree.h"
#include "platform/posix/utf_strings.h"
#include "platform/registry.h"

namespace platform::posix {
namespace {

// Rights that only read: granted as asked. Others change the registry and
// are refused; these few are accepted and mean nothing here.
constexpr REGSAM kReadRights =
    KEY_QUERY_VALUE | KEY_ENUMERATE_SUB_KEYS | KEY_NOTIFY | READ_CONTROL;
constexpr REGSAM kSynchronize = 0x00100000u;
constexpr REGSAM kMaximumAllowed = 0x02000000u;
constexpr REGSAM kGenericRead = 0x80000000u;
constexpr REGSAM kMeaningless =
    KEY_WOW64_64KEY | KEY_WOW64_32KEY | kSynchronize;

// One bit outside the accepted set refuses the whole request: KEY_QUERY_VALUE | KEY_SET_VALUE is
// denied, though KEY_QUERY_VALUE alone is granted. On refusal granted is left as it was.
LSTATUS GrantRights(REGSAM desired, REGSAM& granted) {
  if ((desired &
       ~(kReadRights | kMeaningless | kMaximumAllowed | kGenericRead)) != 0) {
    return ERROR_ACCESS_DENIED;
  }
  // Drops the bits that mean nothing here. A request of 0 passes and grants nothing: the key
  // opens, but ValueKey then denies reading its values.
  granted = desired & kReadRights;
  if ((desired & (kMaximumAllowed | kGenericRead)) != 0) granted |= KEY_READ;
  return ERROR_SUCCESS;
}

bool Allows(const OpenKey& key, REGSAM right) {
  // Compared with right rather than with 0, so that a right made of several bits counts only when
  // the key holds all of them.
  return (key.rights & right) == right;
}

// Runs a call, turning exhausted memory into its registry status.
template <typename Call>
LSTATUS Guarded(Call call) noexcept {
  // Only std::bad_alloc becomes a status; another exception would leave this noexcept function and
  // end the process.
  try {
    return call();
  } catch (const std::bad_alloc&) {
    return ERROR_NOT_ENOUGH_MEMORY;
  }
}

// The key whose values a call reads.
LSTATUS ValueKey(HKEY handle, OpenKey& key) {
  LSTATUS status = ResolveKey(handle, key);
  if (status != ERROR_SUCCESS) return status;
  return Allows(key, KEY_QUERY_VALUE) ? ERROR_SUCCESS : ERROR_ACCESS_DENIED;
}

// Hands over type and data as the calls do: the size needed when there is
// no buffer, ERROR_MORE_DATA and the size needed when it is too small.
LSTATUS GiveData(DWORD type, const std::vector<BYTE>& data, LPDWORD type_out,
                 LPBYTE buffer, LPDWORD size) {
  // Written before the size is checked, so a caller whose buffer is too small still learns the
  // type.
  if (type_out != nullptr) *type_out = type;
  DWORD needed = static_cast<DWORD>(data.size());
  if (buffer != nullptr) {
    // Nothing is copied in part: 10 bytes of data with *size at 4 leave the buffer alone and set
    // *size to 10. The size is read without a null check, so callers must refuse a buffer that
    // comes without one.
    if (*size < needed) {
      *size = needed;
      return ERROR_MORE_DATA;
    }
    std::copy(data.begin(), data.end(), buffer);
  }
  if (size != nullptr) *size = needed;
  return ERROR_SUCCESS;
}

// Hands over a name with its terminator; the size counts characters
// without it on return, and is left alone when the buffer is too small.
template <typename Char>
LSTATUS GiveName(std::basic_string_view<Char> name, Char* buffer,
                 LPDWORD size) {
  // An equal size is too small as well, since the terminator needs a place: a name of 5 characters
  // fails with *size at 5 and fits with 6, after which *size is 5.
  if (*size <= name.size()) return ERROR_MORE_DATA;
  std::copy(name.begin(), name.end(), buffer);
  buffer[name.size()] = Char{0};
  *size = static_cast<DWORD>(name.size());
  return ERROR_SUCCESS;
}

// The key has no class: it is given as an empty text.
LSTATUS GiveNoClass(LPSTR buffer, LPDWORD size) {
  if (buffer != nullptr) {
    if (*size < 1) return ERROR_MORE_DATA;
    buffer[0] = '\0';
  }
  if (size != nullptr) *size = 0;
  return ERROR_SUCCESS;
}

LSTATUS QueryValue(HKEY handle, const std::u16string* name, LPDWORD reserved,
                   LPDWORD type, LPBYTE data, LPDWORD size, bool narrow) {
  // GiveData reads *size whenever there is a buffer, so a buffer without a size has to stop here.
  if (reserved != nullptr || (data != nullptr && size == nullptr)) {
    return ERROR_INVALID_PARAMETER;
  }
  OpenKey key;
  LSTATUS status = ValueKey(handle, key);
  if (status != ERROR_SUCCESS) return status;
  // Comes after the key check, so that a bad handle or a missing right is reported ahead of a name
  // that cannot be read.
  if (name == nullptr) return ERROR_FILE_NOT_FOUND;
  const RegistryValue* value = key.key->FindValue(*name);
  if (value == nullptr) return ERROR_FILE_NOT_FOUND;
  // The size reported is that of the chosen form: four ASCII letters of a string take 8 bytes wide
  // and 4 narrow, before any terminator.
  return GiveData(value->type, narrow ? value->narrow_data : value->wide_data,
                  type, data, size);
}

// Serves both widths: Char, taken from the name buffer, picks the form of the name and of the data
// alike. Indexes run from 0 in the order the values were first added, and the first one past the
// end gives ERROR_NO_MORE_ITEMS.
template <typename Char>
LSTATUS EnumValue(HKEY handle, DWORD index, Char* name, LPDWORD name_size,
                  LPDWORD reserved, LPDWORD type, LPBYTE data, LPDWORD size) {
  if (name == nullptr || name_size == nullptr || reserved != nullptr ||
      (data != nullptr && size == nullptr)) {
    return ERROR_INVALID_PARAMETER;
  }
  OpenKey key;
  LSTATUS status = ValueKey(handle, key);
  if (status != ERROR_SUCCESS) return status;
  const std::vector<RegistryValue>& values = key.key->values();
  if (index >= values.size()) return ERROR_NO_MORE_ITEMS;
  const RegistryValue& value = values[index];
  constexpr bool kNarrow = std::is_same_v<Char, char>;
  // Has to be decided at compile time: a char buffer cannot take the char16_t name, so the branch
  // not chosen would not compile.
  if constexpr (kNarrow) {
    status = GiveName<char>(value.narrow_name, name, name_size);
  } else {
    status = GiveName<char16_t>(value.name, name, name_size);
  }
  if (status != ERROR_SUCCESS) return status;
  // By now the name is written and *name_size holds its length. If the data does not fit, a caller
  // trying again must first set *name_size back to its buffer's size.
  return GiveData(value.type, kNarrow ? value.narrow_data : value.wide_data,
                  type, data, size);
}

// The value name of an 8-bit call in UTF-16; null, as for a name that
// cannot be read, when no value can have it. A null or empty name is the
// default value's.
std::optional<std::u16string> NarrowValueName(LPCSTR name) {
  std::u16string wide;
  if (name == nullptr || ToUtf16(name, wide)) return wide;
  return std::nullopt;
}

}  // namespace
}  // namespace platform::posix

using platform::posix::OpenKey;

// Walks down from hKey on a local OpenKey and hands it to AddOpenKey only once the whole path is
// found, so a failed call registers no handle and leaves *phkResult null. A null or empty lpSubKey
// walks no level and gives a new handle to the key hKey stands for.
LSTATUS RegOpenKeyExA(HKEY hKey, LPCSTR lpSubKey, DWORD /*ulOptions*/,
                      REGSAM samDesired, PHKEY phkResult) {
  using namespace platform::posix;
  if (phkResult == nullptr) return ERROR_INVALID_PARAMETER;
  *phkResult = nullptr;
  return Guarded([&]() -> LSTATUS {
    OpenKey key;
    LSTATUS status = ResolveKey(hKey, key);
    if (status != ERROR_SUCCESS) return status;
    // Replaces the rights that came with hKey: those of the new handle follow from samDesired
    // alone.
    status = GrantRights(samDesired, key.rights);
    if (status != ERROR_SUCCESS) return status;
    std::u16string path;
    if (lpSubKey != nullptr && !ToUtf16(lpSubKey, path)) {
      return ERROR_FILE_NOT_FOUND;
    }
    if (!path.empty() && path.front() == u'\\') return ERROR_BAD_PATHNAME;
    std::u16string_view rest = path;
    while (!rest.empty()) {
      std::size_t separator = rest.find(u'\\');
      std::u16string_view level = rest.substr(0, separator);
      if (!level.empty()) {
        key.key = key.key->FindSubkey(level);
        if (key.key == nullptr) return ERROR_FILE_NOT_FOUND;
      }
      // Without this stop npos + 1 would wrap to 0, nothing would be removed, and the last level
      // would be looked up again below itself.
      if (separator == std::u16string_view::npos) break;
      rest.remove_prefix(separator + 1);
    }
    *phkResult = AddOpenKey(std::move(key));
    return ERROR_SUCCESS;
  });
}

LSTATUS RegCloseKey(HKEY hKey) {
  // The two hives' predefined handles are never removed, so closing them succeeds and they stay
  // usable.
  if (hKey == HKEY_LOCAL_MACHINE || hKey == HKEY_CURRENT_USER) {
    return ERROR_SUCCESS;
  }
  return platform::posix::RemoveOpenKey(hKey) ? ERROR_SUCCESS
                                              : ERROR_INVALID_HANDLE;
}

LSTATUS RegQueryValueExA(HKEY hKey, LPCSTR lpValueName, LPDWORD lpReserved,
                         LPDWORD lpType, LPBYTE lpData, LPDWORD lpcbData) {
  using namespace platform::posix;
  return Guarded([&]() -> LSTATUS {
    std::optional<std::u16string> name = NarrowValueName(lpValueName);
    // A name that cannot be converted goes on as null instead of failing here, so that QueryValue
    // still checks the arguments and the key first.
    return QueryValue(hKey, name ? &*name : nullptr, lpReserved, lpType, lpData,
                      lpcbData, true);
  });
}

LSTATUS RegQueryValueExW(HKEY hKey, LPCWSTR lpValueName, LPDWORD lpReserved,
                         LPDWORD lpType, LPBYTE lpData, LPDWORD lpcbData) {
  using namespace platform::posix;
  return Guarded([&]() -> LSTATUS {
    std::u16string name = lpValueName != nullptr ? lpValueName : u"";
    return QueryValue(hKey, &name, lpReserved, lpType, lpData, lpcbData, false);
  });
}

LSTATUS RegEnumValueA(HKEY hKey, DWORD dwIndex, LPSTR lpValueName,
                      LPDWORD lpcchValueName, LPDWORD lpReserved,
                      LPDWORD lpType, LPBYTE lpData, LPDWORD lpcbData) {
  using namespace platform::posix;
  return Guarded([&]() -> LSTATUS {
    return EnumValue(hKey, dwIndex, lpValueName, lpcchValueName, lpReserved,
                     lpType, lpData, lpcbData);
  });
}

LSTATUS RegEnumValueW(HKEY hKey, DWORD dwIndex, LPWSTR lpValueName,
                      LPDWORD lpcchValueName, LPDWORD lpReserved,
                      LPDWORD lpType, LPBYTE lpData, LPDWORD lpcbData) {
  using namespace platform::posix;
  return Guarded([&]() -> LSTATUS {
    return EnumValue(hKey, dwIndex, lpValueName, lpcchValueName, lpReserved,
                     lpType, lpData, lpcbData);
  });
}

LSTATUS RegEnumKeyExA(HKEY hKey, DWORD dwIndex, LPSTR lpName, LPDWORD lpcchName,
                      LPDWORD lpReserved, LPSTR lpClass, LPDWORD lpcchClass,
                      PFILETIME lpftLastWriteTime) {
  using namespace platform::posix;
  if (lpName == nullptr || lpcchName == nullptr || lpReserved != nullptr ||
      (lpClass != nullptr && lpcchClass == nullptr)) {
    return ERROR_INVALID_PARAMETER;
  }
  return Guarded([&]() -> LSTATUS {
    OpenKey key;
    LSTATUS status = ResolveKey(hKey, key);
    if (status != ERROR_SUCCESS) return status;
    // Listing subkeys needs its own right, so this call cannot use ValueKey, which asks for
    // KEY_QUERY_VALUE.
    if (!Allows(key, KEY_ENUMERATE_SUB_KEYS)) return ERROR_ACCESS_DENIED;
    const auto& subkeys = key.key->subkeys();
    if (dwIndex >= subkeys.size()) return ERROR_NO_MORE_ITEMS;
    status = GiveName<char>(subkeys[dwIndex]->narrow_name(), lpName, lpcchName);
    if (status != ERROR_SUCCESS) return status;
    status = GiveNoClass(lpClass, lpcchClass);
    if (status != ERROR_SUCCESS) return status;
    if (lpftLastWriteTime != nullptr) *lpftLastWriteTime = FILETIME{0, 0};
    return ERROR_SUCCESS;
  });
}

LSTATUS RegQueryInfoKeyA(HKEY hKey, LPSTR lpClass, LPDWORD lpcchClass,
                         LPDWORD lpReserved, LPDWORD lpcSubKeys,
                         LPDWORD lpcbMaxSubKeyLen, LPDWORD lpcbMaxClassLen,
                         LPDWORD lpcValues, LPDWORD lpcbMaxValueNameLen,
                         LPDWORD lpcbMaxValueLen,
                         LPDWORD lpcbSecurityDescriptor,
                         PFILETIME lpftLastWriteTime) {
  using namespace platform::posix;
  if (lpReserved != nullptr || (lpClass != nullptr && lpcchClass == nullptr)) {
    return ERROR_INVALID_PARAMETER;
  }
  return Guarded([&]() -> LSTATUS {
    OpenKey key;
    LSTATUS status = ValueKey(hKey, key);
    if (status != ERROR_SUCCESS) return status;
    status = GiveNoClass(lpClass, lpcchClass);
    if (status != ERROR_SUCCESS) return status;
    // The longest name lengths leave out the terminator, and a key with nothing to measure gives
    // 0. A caller must add 1 to get a buffer that GiveName accepts.
    std::size_t longest_subkey = 0;
    for (const auto& subkey : key.key->subkeys()) {
      longest_subkey = std::max(longest_subkey, subkey->narrow_name().size());
    }
    std::size_t longest_name = 0;
    std::size_t longest_data = 0;
    for (const RegistryValue& value : key.key->values()) {
      longest_name = std::max(longest_name, value.narrow_name.size());
      // Takes the larger of the two forms, so that one buffer serves wide and 8-bit calls. Either
      // can win: three euro signs take 6 bytes in UTF-16 but 9 in UTF-8, while three ASCII letters
      // take 6 and 3.
      longest_data = std::max(
          {longest_data, value.wide_data.size(), value.narrow_data.size()});
    }
    auto give = [](LPDWORD out, std::size_t number) {
      if (out != nullptr) *out = static_cast<DWORD>(number);
    };
    give(lpcSubKeys, key.key->subkeys().size());
    give(lpcbMaxSubKeyLen, longest_subkey);
    give(lpcbMaxClassLen, 0);
    give(lpcValues, key.key->values().size());
    give(lpcbMaxValueNameLen, longest_name);
    give(lpcbMaxValueLen, longest_data);
    give(lpcbSecurityDescriptor, 0);
    if (lpftLastWriteTime != nullptr) *lpftLastWriteTime = FILETIME{0, 0};
    return ERROR_SUCCESS;
  });
}
