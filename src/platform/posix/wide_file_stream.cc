/*
 * Builds a FILE* over a POSIX descriptor with fopencookie, so that the stream's reads, writes,
 * seeks and close pass through the sys wrappers. _wfopen parses the mode, converts the path, opens
 * and checks the file, and then hands the descriptor to the stream. From then on fclose closes it
 * through CloseCookie; until then a failure after the open must close it here.
 */
#include "platform/wide_file_stream.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

#include "platform/posix/native_path.h"
#include "platform/posix/system_calls.h"

namespace {

namespace sys = platform::posix::sys;

struct ParsedMode {
  int flags;
  const char* stream_mode;  // the mode fopencookie is given
};

// Parses "r", "w" or "a" followed by at most one "b" and one "+" in any
// order; false for anything else.
bool ParseMode(const WCHAR* mode, ParsedMode* parsed) {
  if (mode == nullptr) return false;
  bool plus = false;
  bool binary = false;
  for (const WCHAR* next = mode + 1; *next != u'\0'; ++next) {
    if (*next == u'+' && !plus) {
      plus = true;
    } else if (*next == u'b' && !binary) {
      binary = true;
    } else {
      return false;
    }
  }
  // O_CLOEXEC keeps the descriptor out of programs started with exec, and O_NOCTTY keeps a
  // terminal opened here from becoming the controlling one.
  int common = O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
  switch (mode[0]) {
    case u'r':
      *parsed = {(plus ? O_RDWR : O_RDONLY) | common, plus ? "r+" : "r"};
      return true;
    case u'w':
      *parsed = {(plus ? O_RDWR : O_WRONLY) | O_CREAT | O_TRUNC | common,
                 plus ? "w+" : "w"};
      return true;
    case u'a':
      *parsed = {(plus ? O_RDWR : O_WRONLY) | O_CREAT | O_APPEND | common,
                 plus ? "a+" : "a"};
      return true;
    default:
      return false;
  }
}

// The cookie is the descriptor number itself, not an address, so it must not be dereferenced and
// descriptor 0 is a valid null cookie.
int DescriptorOf(void* cookie) {
  return static_cast<int>(reinterpret_cast<std::intptr_t>(cookie));
}

ssize_t ReadCookie(void* cookie, char* bytes, size_t count) {
  return sys::Read(DescriptorOf(cookie), bytes, count);
}

// Writes everything it is given; on a failure it reports what was written
// before it, or 0 (the stream's error) when nothing was.
ssize_t WriteCookie(void* cookie, const char* bytes, size_t count) {
  size_t written = 0;
  while (written < count) {
    ssize_t result =
        sys::Write(DescriptorOf(cookie), bytes + written, count - written);
    // A result of 0 also stops the loop, since a write that makes no progress could otherwise
    // repeat forever.
    if (result <= 0) break;
    written += static_cast<size_t>(result);
  }
  return static_cast<ssize_t>(written);
}

// A move by zero from the current position only asks where the file stands, so it goes through
// Tell. The stream expects the new position back in offset.
int SeekCookie(void* cookie, off64_t* offset, int whence) {
  int fd = DescriptorOf(cookie);
  off_t result = (whence == SEEK_CUR && *offset == 0)
                     ? sys::Tell(fd)
                     : sys::Seek(fd, static_cast<off_t>(*offset), whence);
  if (result < 0) return -1;
  *offset = result;
  return 0;
}

int CloseCookie(void* cookie) { return sys::Close(DescriptorOf(cookie)); }

}  // namespace

std::FILE* _wfopen(const WCHAR* path, const WCHAR* mode) {
  ParsedMode parsed;
  if (!ParseMode(mode, &parsed)) {
    errno = EINVAL;
    return nullptr;
  }
  platform::posix::NativePath native(path);
  if (!native.Ok()) {
    errno = native.Error();
    return nullptr;
  }
  int fd = sys::Open(native.Get(), parsed.flags, 0666);
  if (fd < 0) return nullptr;
  struct stat info;
  int error = 0;
  if (sys::Fstat(fd, &info) != 0) {
    error = errno;
  } else if (S_ISDIR(info.st_mode)) {
    // Opening a folder read-only succeeds on POSIX, so mode "r" needs this check; opening one for
    // writing already fails in Open.
    error = EISDIR;
  }
  // Close may change errno, so the first error is kept aside and set again afterwards.
  if (error != 0) {
    sys::Close(fd);
    errno = error;
    return nullptr;
  }
  cookie_io_functions_t functions = {ReadCookie, WriteCookie, SeekCookie,
                                     CloseCookie};
  std::FILE* stream =
      fopencookie(reinterpret_cast<void*>(static_cast<std::intptr_t>(fd)),
                  parsed.stream_mode, functions);
  // No stream took over the descriptor, so CloseCookie will not run and it is closed here.
  if (stream == nullptr) {
    int error = errno;
    sys::Close(fd);
    errno = error;
  }
  return stream;
}
