// Named points for every operating-system call of the platform seam, and
// the test hook that makes one of them fail.
//
// Each file, folder and registry-file call that the seam makes goes through
// IoCallFails(name) first. In normal use the hook is off and that costs one
// predictable branch. A test arms it:
//
//   platform::io_faults::FailNext(platform::IoCall::kFsync, EIO);
//   ... the next fsync of the seam fails with EIO, as if the system had ...
//   platform::io_faults::Stop();
//
// and a fault sweep can first count an operation's calls (StartCounting,
// then Calls) and then fail each of them in turn (FailNext with skip 0, 1,
// ...). The error is an errno value in the POSIX implementation and a
// Windows error code in the Win32 one; the failed call reports it as the
// real call would (errno or the thread's last error).
//
// Threads: the hook is process-wide and safe to consult from any thread;
// arming it is meant for a test's own thread, with no other thread making
// platform calls meanwhile.
#ifndef PDFSETTINGS_PLATFORM_IO_FAULTS_H
#define PDFSETTINGS_PLATFORM_IO_FAULTS_H

#include <atomic>

namespace platform {

enum class IoCall : unsigned char {
  kOpen,           // open a file (open, CreateFileW)
  kRead,           // read from a file
  kWrite,          // write to a file
  kSeek,           // move a file's position
  kTell,           // ask a file's position
  kFstat,          // look at an open file (fstat, GetFileType, size)
  kStat,           // look at a path (stat, lstat, fstatat)
  kAccess,         // existence and permission test of a path
  kMakeTemporary,  // make a temporary file (mkstemp)
  kFsync,          // make a file or folder durable (fsync, FlushFileBuffers)
  kClose,          // close a file or folder
  kRename,         // move a file over another (rename, MoveFileExW)
  kUnlink,         // remove a file
  kResolvePath,    // resolve symbolic links (realpath, final path name)
  kOpenDirectory,  // start reading a folder's names
  kReadDirectory,  // read a folder's next name
  kMakeDirectory,  // make a folder
  kChangeMode,     // set a file's permission bits
  kChangeOwner,    // set a file's owner and group
};
inline constexpr int kIoCallCount = static_cast<int>(IoCall::kChangeOwner) + 1;

// The call's name as the sweep reports it: "open", "read", ... "chown".
const char* IoCallName(IoCall call) noexcept;

namespace io_faults_detail {
extern std::atomic<bool> active;
bool Consume(IoCall call, int* error) noexcept;
}  // namespace io_faults_detail

// True when the call named call must fail now; *error is then the error it
// reports. Called by the seam's implementations just before each
// operating-system call.
inline bool IoCallFails(IoCall call, int* error) noexcept {
  if (!io_faults_detail::active.load(std::memory_order_relaxed)) [[likely]] {
    return false;
  }
  return io_faults_detail::Consume(call, error);
}

// Test-only control of the hook.
namespace io_faults {

// From now on, counts the seam's calls by name, without failing any.
void StartCounting() noexcept;

// Arms one fault: after skip further calls named call have passed, the next
// one fails with error; later calls pass again. Counting starts afresh.
void FailNext(IoCall call, int error, unsigned skip = 0) noexcept;

// Calls named call since counting started (the failed one included).
unsigned Calls(IoCall call) noexcept;

// Whether the armed fault has fired.
bool Fired() noexcept;

// Turns the hook off and forgets the fault and the counts.
void Stop() noexcept;

}  // namespace io_faults
}  // namespace platform

#endif  // PDFSETTINGS_PLATFORM_IO_FAULTS_H
