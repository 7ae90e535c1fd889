// One reading of a hive's file: the key tree that the file gives at the
// moment it is read, shared by every key opened below that reading.
//
// Failure, as a registry status: ERROR_SUCCESS with the tree, which is
// empty when the hive has no file or its file does not exist;
// ERROR_ACCESS_DENIED when the file exists but cannot be read (no
// permission, not a regular file, more than kMaxHiveFileBytes);
// ERROR_NOT_ENOUGH_MEMORY when memory runs out. Nothing is thrown. The
// file's system calls go through platform/io_faults.h.
//
// Threads: any thread may read a hive; the tree is never changed after it.
#ifndef PDFSETTINGS_PLATFORM_POSIX_HIVE_SNAPSHOT_H
#define PDFSETTINGS_PLATFORM_POSIX_HIVE_SNAPSHOT_H

#include <cstddef>
#include <memory>

#include "platform/posix/hive_files.h"
#include "platform/posix/registry_tree.h"
#include "platform/registry.h"

namespace platform::posix {

// A settings registry holds a few keys; a larger file is refused rather
// than read into memory.
inline constexpr std::size_t kMaxHiveFileBytes = 16u << 20;

LSTATUS ReadHiveSnapshot(Hive hive,
                         std::shared_ptr<const RegistryKey>& root) noexcept;

}  // namespace platform::posix

#endif  // PDFSETTINGS_PLATFORM_POSIX_HIVE_SNAPSHOT_H
