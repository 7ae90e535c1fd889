// Replacing a file's whole content so that a failure never damages it.
//
// ReplaceFileSafely(path, bytes, size) writes the bytes to a new temporary
// file in the target's own folder, makes them durable, and only then moves
// the temporary over the target in one step. At every moment the target
// holds either its old content or the whole new content; any failure leaves
// the target as it was and removes the temporary file.
//
// - A symbolic link is resolved: the file it points to is replaced and the
//   link stays in place. A dangling link is refused.
// - An existing target that is not a regular file (a folder, a FIFO, a
//   device) is refused. An existing target is first opened for writing
//   without truncating it; if that fails (no permission, read-only), the
//   replace is refused, since the move needs only the folder's permission
//   and must not replace a file the user may not write.
// - A missing target is created; its folder must exist. The empty path, a
//   path ending in a separator and a path that is not valid UTF-16 are
//   refused.
// - The temporary file's name ends in ".tmp", so it never matches
//   "*.joboptions" in any letter case, not even when left by a crash.
// - POSIX: mkstemp in the target's folder; write, fsync and close are all
//   checked; rename over the target; then the folder is synced. A failure
//   of that last sync is still reported as a failure (the new content might
//   not survive a crash), although the target then holds the new content;
//   it is the one failure after which the target is not as it was. The
//   existing target's permission bits are kept, and its owner and group
//   where the process may set them; a new file gets 0666 less the umask.
//   Other hard links to the old file keep the old content. A folder that
//   the process cannot write refuses the replace, even where writing the
//   file in place would have worked.
// - Windows: a temporary file made in the target's folder, FlushFileBuffers,
//   close, then MoveFileExW with MOVEFILE_REPLACE_EXISTING. A read-only
//   target or one held open without delete sharing is refused. The file's
//   ACL is not kept.
//
// Failure: false; nothing is thrown. Each call of the operating system goes
// through platform/io_faults.h.
// Threads: no shared state; two replaces of the same file at once leave one
// of the two contents whole.
#ifndef PDFSETTINGS_PLATFORM_SAFE_FILE_REPLACE_H
#define PDFSETTINGS_PLATFORM_SAFE_FILE_REPLACE_H

#include <cstddef>

#include "platform/win_types.h"

namespace platform {

// True when the file at path (terminated UTF-16) now holds exactly the size
// bytes at bytes (bytes may be null when size is 0).
bool ReplaceFileSafely(const WCHAR* path, const void* bytes,
                       std::size_t size) noexcept;

}  // namespace platform

#endif  // PDFSETTINGS_PLATFORM_SAFE_FILE_REPLACE_H
