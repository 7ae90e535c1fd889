// The read of a file that another program may be changing: read is run,
// and run again (at most kReadAttempts times) while what stands at the
// file's name (files/held_folder.h: device, inode, size, modification and
// change time) differs after it from before it. A file above
// kMaxSettingsFileSize, or anything but a regular file or nothing, is
// refused before it is read.
//
// Failure: throws CommandError (exit 2) for a file too large, not a
// regular file, or that kept changing; what read throws passes.
// Threads: any.
#ifndef PDFSETTINGS_CLI_FILES_STABLE_READ_H
#define PDFSETTINGS_CLI_FILES_STABLE_READ_H

#include <string>
#include <type_traits>

#include "files/held_folder.h"
#include "files/write_limits.h"

namespace pdfcli {

// Refuses what look found before a read of path.
void RefuseUnreadable(const std::string& path, const Entry& found);
[[noreturn]] void RefuseChangingFile(const std::string& path);

// What read answers; *found: what stood at the name while it read.
template <typename LookFunction, typename ReadFunction>
auto ReadWhileStable(const std::string& path, LookFunction look,
                     ReadFunction read, Entry* found) {
  for (int attempt = 1;; ++attempt) {
    const Entry before = look();
    RefuseUnreadable(path, before);
    if constexpr (std::is_void_v<decltype(read())>) {
      read();
      if (look() == before) {
        *found = before;
        return;
      }
    } else {
      auto result = read();
      if (look() == before) {
        *found = before;
        return result;
      }
    }
    if (attempt == kReadAttempts) RefuseChangingFile(path);
  }
}

}  // namespace pdfcli

#endif  // PDFSETTINGS_CLI_FILES_STABLE_READ_H
