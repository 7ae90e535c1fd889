#include "platform/posix/hive_snapshot.h"

#include <sys/stat.h>

#include <cerrno>
#include <new>
#include <optional>
#include <string>
#include <utility>

#include "platform/posix/reg_file_reader.h"
#include "platform/posix/system_calls.h"
#include "platform/posix/utf_strings.h"
#include "platform/regular_file_reader.h"

namespace platform::posix {
namespace {

// Reads the file whole into contents. A file that does not exist gives
// ERROR_SUCCESS and no bytes; one that cannot be read ERROR_ACCESS_DENIED.
LSTATUS ReadFileBytes(const std::string& path, std::string& contents) {
  std::u16string wide_path;
  // A name that is not UTF-8 names no file the seam can open.
  if (!ToUtf16(path, wide_path)) return ERROR_SUCCESS;
  RegularFileReader file;
  if (!file.Open(wide_path.c_str(), kMaxHiveFileBytes)) {
    struct stat info;
    if (sys::Stat(path.c_str(), &info) != 0 &&
        (errno == ENOENT || errno == ENOTDIR)) {
      return ERROR_SUCCESS;
    }
    return ERROR_ACCESS_DENIED;
  }
  contents.resize(file.Size());
  if (!file.ReadInto(contents.data())) return ERROR_ACCESS_DENIED;
  return ERROR_SUCCESS;
}

}  // namespace

LSTATUS ReadHiveSnapshot(Hive hive,
                         std::shared_ptr<const RegistryKey>& root) noexcept {
  try {
    auto tree = std::make_shared<RegistryKey>(u"", "");
    std::optional<std::string> path = HiveFilePath(hive);
    if (path) {
      std::string contents;
      LSTATUS status = ReadFileBytes(*path, contents);
      if (status != ERROR_SUCCESS) return status;
      ReadRegFile(contents, HiveName(hive), *tree);
    }
    root = std::move(tree);
    return ERROR_SUCCESS;
  } catch (const std::bad_alloc&) {
    return ERROR_NOT_ENOUGH_MEMORY;
  }
}

}  // namespace platform::posix
