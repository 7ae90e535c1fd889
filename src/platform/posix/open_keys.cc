#include "platform/posix/open_keys.h"

#include <mutex>
#include <unordered_set>
#include <utility>

#include "platform/posix/hive_snapshot.h"

// What an HKEY of the stand-in points to.
struct HKEY__ {
  platform::posix::OpenKey open;
};

namespace platform::posix {
namespace {

struct OpenKeyTable {
  std::mutex lock;
  std::unordered_set<HKEY> handles;
};

OpenKeyTable& Table() {
  // Destroyed when the library is unloaded, so that a host that loads and
  // unloads the component leaks nothing; no key outlives a procedure call.
  static OpenKeyTable table;
  return table;
}

LSTATUS ResolveRoot(Hive hive, OpenKey& key) noexcept {
  std::shared_ptr<const RegistryKey> reading;
  LSTATUS status = ReadHiveSnapshot(hive, reading);
  if (status != ERROR_SUCCESS) return status;
  key.key = reading.get();
  key.hive = std::move(reading);
  key.rights = KEY_READ;
  return ERROR_SUCCESS;
}

}  // namespace

LSTATUS ResolveKey(HKEY handle, OpenKey& key) noexcept {
  if (handle == HKEY_LOCAL_MACHINE)
    return ResolveRoot(Hive::kLocalMachine, key);
  if (handle == HKEY_CURRENT_USER) return ResolveRoot(Hive::kCurrentUser, key);
  OpenKeyTable& table = Table();
  std::lock_guard<std::mutex> guard(table.lock);
  if (table.handles.count(handle) == 0) return ERROR_INVALID_HANDLE;
  key = handle->open;
  return ERROR_SUCCESS;
}

HKEY AddOpenKey(OpenKey key) {
  auto handle = std::make_unique<HKEY__>(HKEY__{std::move(key)});
  OpenKeyTable& table = Table();
  std::lock_guard<std::mutex> guard(table.lock);
  table.handles.insert(handle.get());
  return handle.release();
}

bool RemoveOpenKey(HKEY handle) noexcept {
  OpenKeyTable& table = Table();
  {
    std::lock_guard<std::mutex> guard(table.lock);
    if (table.handles.erase(handle) == 0) return false;
  }
  delete handle;
  return true;
}

}  // namespace platform::posix
