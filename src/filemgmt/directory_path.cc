// CreateDirectoryPath: the missing levels of a folder path, made in order.
#include "filemgmt/native_wide_text.h"
#include "filemgmt/settings_folders.h"
#include "filemgmt/wide_text.h"
#include "platform/access_check.h"
#include "platform/create_directory.h"
#include "platform/path_separator.h"

namespace {

bool Exists(const WCHAR* path) { return _waccess(path, 0) == 0; }

// Makes path unless it exists. A level that another process made meanwhile
// counts as made, so two calls making the same levels never stop each other.
bool MakeLevel(const WCHAR* path) {
  return Exists(path) || CreateDirectoryW(path, nullptr) != FALSE ||
         Exists(path);
}

}  // namespace

bool CreateDirectoryPath(const SharedUnicodeString& path) {
  if (path.IsEmpty()) return false;
  const NativeWideText native(path);
  if (Exists(native.Get())) return true;

  WideText levels;
  AppendUnits(path, levels);
  levels.push_back(0);
  const std::size_t length = levels.size() - 1;
  std::size_t at = 0;
  while (at < length && levels[at] != platform::kPathSeparator) ++at;
  if (at == length) return true;

  // Each later separator ends a level: cut the text there for the call.
  for (++at; at < length; ++at) {
    if (levels[at] != platform::kPathSeparator) continue;
    levels[at] = 0;
    const bool made = MakeLevel(levels.data());
    levels[at] = platform::kPathSeparator;
    if (!made) return false;
  }
  return MakeLevel(levels.data());
}
