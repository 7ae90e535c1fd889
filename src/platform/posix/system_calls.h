// The one place where the POSIX side of the platform seam calls the
// operating system. Each wrapper first asks platform/io_faults.h whether
// its named call must fail; if so it fails as the real call would (-1 or
// null, with errno set to the armed error), otherwise it makes the real
// call. Wrappers retry a call that a signal interrupted (EINTR), except
// close, which must not be retried on Linux.
//
// Threads: no state of their own.
#ifndef PDFSETTINGS_PLATFORM_POSIX_SYSTEM_CALLS_H
#define PDFSETTINGS_PLATFORM_POSIX_SYSTEM_CALLS_H

#include <dirent.h>
#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>

namespace platform::posix::sys {

int Open(const char* path, int flags, mode_t mode = 0) noexcept;
ssize_t Read(int fd, void* bytes, std::size_t count) noexcept;
ssize_t Write(int fd, const void* bytes, std::size_t count) noexcept;
off_t Seek(int fd, off_t offset, int whence) noexcept;
off_t Tell(int fd) noexcept;
int Fstat(int fd, struct stat* info) noexcept;
int Stat(const char* path, struct stat* info) noexcept;
int LinkStat(const char* path, struct stat* info) noexcept;
int StatAt(int folder_fd, const char* name, struct stat* info) noexcept;
int Access(const char* path, int mode) noexcept;
// mkostemps: the template ends in "XXXXXX" followed by suffix_length bytes.
int MakeTemporary(char* name_template, int suffix_length, int flags) noexcept;
int Fsync(int fd) noexcept;
int Close(int fd) noexcept;
int Rename(const char* from, const char* to) noexcept;
int Unlink(const char* path) noexcept;
// realpath into resolved, which holds PATH_MAX bytes.
char* ResolvePath(const char* path, char* resolved) noexcept;
DIR* OpenDirectory(const char* path) noexcept;
// readdir: null with errno 0 at the end, null with errno set on failure.
struct dirent* ReadDirectory(DIR* folder) noexcept;
int CloseDirectory(DIR* folder) noexcept;
int MakeDirectory(const char* path, mode_t mode) noexcept;
int ChangeMode(int fd, mode_t mode) noexcept;
int ChangeOwner(int fd, uid_t owner, gid_t group) noexcept;

}  // namespace platform::posix::sys

#endif  // PDFSETTINGS_PLATFORM_POSIX_SYSTEM_CALLS_H
