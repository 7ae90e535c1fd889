// One file's last-write time: GetFileWriteTime.
//
// On Windows it is the last-write time of the path's own entry as the file
// search gives it (FindFirstFileW on the path, then FindClose); "*" and "?"
// cannot be part of a Windows file name. Elsewhere it is a stat of the
// literal path, symbolic links followed: every byte of the last level is a
// name's own, "*" and "?" included (both are legal in a file name there),
// so a path never stands for a pattern of other files. A folder has a
// last-write time of its own, as a file has.
//
// Failure: false, with the thread's last error (platform/last_error.h):
// ERROR_FILE_NOT_FOUND for a path that is empty or does not exist (on
// Windows ERROR_PATH_NOT_FOUND too, for a folder that does not exist);
// ERROR_INVALID_NAME for a path that is not valid UTF-16; ERROR_INVALID_DATA
// for a time that has no FILETIME; another code from the system call that
// failed. Nothing is thrown; on POSIX the stat goes through
// platform/io_faults.h.
// Threads: no shared state.
#ifndef PDFSETTINGS_PLATFORM_FILE_WRITE_TIME_H
#define PDFSETTINGS_PLATFORM_FILE_WRITE_TIME_H

#include "platform/win_types.h"

namespace platform {

bool GetFileWriteTime(const WCHAR* path, FILETIME* written) noexcept;

}  // namespace platform

#endif  // PDFSETTINGS_PLATFORM_FILE_WRITE_TIME_H
