// The registry stand-in's key handles: what an HKEY stands for, and the
// table of the handles that are open.
//
// An open key is a key of one hive reading, with the rights it was opened
// with; it keeps its reading alive, so a key stays readable after the file
// changes and until it is closed. The root keys HKEY_LOCAL_MACHINE and
// HKEY_CURRENT_USER are never in the table: each use of one reads its
// hive's file afresh and has every read right.
//
// Failure: Resolve gives a registry status (ERROR_INVALID_HANDLE for a
// handle that is not open); Add throws std::bad_alloc.
// Threads: the table is guarded by a lock; a resolved key is a copy that
// stays valid whatever other threads open or close.
#ifndef PDFSETTINGS_PLATFORM_POSIX_OPEN_KEYS_H
#define PDFSETTINGS_PLATFORM_POSIX_OPEN_KEYS_H

#include <memory>

#include "platform/posix/registry_tree.h"
#include "platform/registry.h"

namespace platform::posix {

struct OpenKey {
  std::shared_ptr<const RegistryKey> hive;  // the reading the key is from
  const RegistryKey* key = nullptr;         // inside hive
  REGSAM rights = 0;
};

// The key a handle stands for.
LSTATUS ResolveKey(HKEY handle, OpenKey& key) noexcept;

// A new handle for key.
HKEY AddOpenKey(OpenKey key);

// Closes a handle of the table; false when it is not open.
bool RemoveOpenKey(HKEY handle) noexcept;

}  // namespace platform::posix

#endif  // PDFSETTINGS_PLATFORM_POSIX_OPEN_KEYS_H
