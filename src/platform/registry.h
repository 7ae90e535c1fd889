// Reading the registry: the subset of the Win32 registry calls that the
// component makes, with their Windows signatures and return codes.
//
// On Windows these are the system's own (<windows.h>). Elsewhere the seam
// gives a read-only stand-in over two text files in the registry editor's
// export format, one per hive: HKEY_LOCAL_MACHINE from the machine's file
// and HKEY_CURRENT_USER from the user's (platform/posix/hive_files.h says
// where they are). It keeps the Windows behaviour that callers rely on:
// - Key and value names compare without regard to ASCII letter case;
//   subkeys and values enumerate in the order of the file. A key's default
//   value, when set, counts among its values and is enumerated with an
//   empty name.
// - Sizes are those of the real calls: data in bytes, names in characters
//   (UTF-16 units for the wide calls, bytes for the 8-bit ones) without the
//   terminator on return. A buffer too small for a name or for data gives
//   ERROR_MORE_DATA, also in enumeration; a data size too small is then
//   set to the size needed (the name and type are still given), while a
//   name size is left as it was.
// - The 8-bit calls speak UTF-8: names are UTF-8, and REG_SZ,
//   REG_EXPAND_SZ and REG_MULTI_SZ data come as UTF-8 with their
//   terminators (the text "0" is the bytes 30 00); other data, and all data
//   of the wide calls, come as stored (texts as UTF-16LE).
// - RegQueryInfoKeyA gives the counts of direct subkeys and of values, the
//   longest subkey and value names in UTF-8 bytes and the longest data as
//   the larger of its 8-bit and wide sizes. The key has no class, no
//   security descriptor and a zero last-write time.
// - Access masks are honoured: reading values and RegQueryInfoKeyA need
//   KEY_QUERY_VALUE, RegEnumKeyExA needs KEY_ENUMERATE_SUB_KEYS; KEY_READ
//   holds both. Asking for any right to change the registry gives
//   ERROR_ACCESS_DENIED, as the stand-in is read-only.
// - Opening a subkey of a root key (HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER)
//   reads that hive's file afresh, and every key opened below it shares that
//   one reading, so a walk over several keys never mixes two versions of a
//   file. A missing file holds no keys. A null or empty subkey name opens
//   the key itself. A file that exists but cannot be read makes the open
//   fail.
// - A handle that is not open (never opened, or closed already) gives
//   ERROR_INVALID_HANDLE, never undefined behaviour.
//
// Threads: every call may be made from any thread; the open keys are kept
// in a table under a lock, and a hive's reading is never changed.
#ifndef PDFSETTINGS_PLATFORM_REGISTRY_H
#define PDFSETTINGS_PLATFORM_REGISTRY_H

#include "platform/win_types.h"

#if defined(_WIN32)

#include <winreg.h>

#else

#include <cstdint>

struct HKEY__;
using HKEY = HKEY__*;
using PHKEY = HKEY*;
using REGSAM = DWORD;
using LSTATUS = LONG;
using PFILETIME = FILETIME*;

#define HKEY_CURRENT_USER  \
  (reinterpret_cast<HKEY>( \
      static_cast<intptr_t>(static_cast<LONG>(0x80000001u))))
#define HKEY_LOCAL_MACHINE \
  (reinterpret_cast<HKEY>( \
      static_cast<intptr_t>(static_cast<LONG>(0x80000002u))))

#define KEY_QUERY_VALUE 0x0001u
#define KEY_SET_VALUE 0x0002u
#define KEY_CREATE_SUB_KEY 0x0004u
#define KEY_ENUMERATE_SUB_KEYS 0x0008u
#define KEY_NOTIFY 0x0010u
#define KEY_CREATE_LINK 0x0020u
#define KEY_WOW64_64KEY 0x0100u
#define KEY_WOW64_32KEY 0x0200u
#define READ_CONTROL 0x00020000u
#define KEY_READ 0x00020019u
#define KEY_WRITE 0x00020006u
#define KEY_ALL_ACCESS 0x000F003Fu

#define REG_NONE 0u
#define REG_SZ 1u
#define REG_EXPAND_SZ 2u
#define REG_BINARY 3u
#define REG_DWORD 4u
#define REG_DWORD_BIG_ENDIAN 5u
#define REG_LINK 6u
#define REG_MULTI_SZ 7u
#define REG_QWORD 11u

#ifndef ERROR_BAD_PATHNAME
#define ERROR_BAD_PATHNAME 161L
#endif

LSTATUS RegOpenKeyExA(HKEY hKey, LPCSTR lpSubKey, DWORD ulOptions,
                      REGSAM samDesired, PHKEY phkResult);

LSTATUS RegCloseKey(HKEY hKey);

LSTATUS RegQueryValueExA(HKEY hKey, LPCSTR lpValueName, LPDWORD lpReserved,
                         LPDWORD lpType, LPBYTE lpData, LPDWORD lpcbData);

LSTATUS RegQueryValueExW(HKEY hKey, LPCWSTR lpValueName, LPDWORD lpReserved,
                         LPDWORD lpType, LPBYTE lpData, LPDWORD lpcbData);

LSTATUS RegEnumValueA(HKEY hKey, DWORD dwIndex, LPSTR lpValueName,
                      LPDWORD lpcchValueName, LPDWORD lpReserved,
                      LPDWORD lpType, LPBYTE lpData, LPDWORD lpcbData);

LSTATUS RegEnumValueW(HKEY hKey, DWORD dwIndex, LPWSTR lpValueName,
                      LPDWORD lpcchValueName, LPDWORD lpReserved,
                      LPDWORD lpType, LPBYTE lpData, LPDWORD lpcbData);

LSTATUS RegEnumKeyExA(HKEY hKey, DWORD dwIndex, LPSTR lpName, LPDWORD lpcchName,
                      LPDWORD lpReserved, LPSTR lpClass, LPDWORD lpcchClass,
                      PFILETIME lpftLastWriteTime);

LSTATUS RegQueryInfoKeyA(HKEY hKey, LPSTR lpClass, LPDWORD lpcchClass,
                         LPDWORD lpReserved, LPDWORD lpcSubKeys,
                         LPDWORD lpcbMaxSubKeyLen, LPDWORD lpcbMaxClassLen,
                         LPDWORD lpcValues, LPDWORD lpcbMaxValueNameLen,
                         LPDWORD lpcbMaxValueLen,
                         LPDWORD lpcbSecurityDescriptor,
                         PFILETIME lpftLastWriteTime);

#endif

#endif  // PDFSETTINGS_PLATFORM_REGISTRY_H
