// Reading a regular file whole into memory that the caller provides.
//
// The caller opens the file, learns its size, makes its destination of
// exactly that size (a host shared buffer) and then reads into it:
//
//   platform::RegularFileReader file;
//   if (!file.Open(path, limit)) ...          // "cannot be opened"
//   buffer = MakeBuffer(file.Size());
//   if (!file.ReadInto(buffer.Bytes())) ...   // "fewer bytes arrived"
//
// Only a regular file is read. The file is opened without blocking and then
// looked at through its open handle, so a folder, a FIFO, a socket or a
// device is refused exactly as a file that cannot be opened is, and no open
// ever waits on a FIFO that has no writer. A file larger than the caller's
// limit is refused too. Open takes a terminated UTF-16 path; a path that is
// not valid UTF-16 cannot be opened.
//
// Failure: Open and ReadInto return false; nothing is thrown. The failing
// call of the operating system goes through platform/io_faults.h.
// Ownership: the reader owns the open file and closes it in Close or its
// destructor. It can be neither copied nor moved.
// Threads: one reader is used by one thread at a time.
#ifndef PDFSETTINGS_PLATFORM_REGULAR_FILE_READER_H
#define PDFSETTINGS_PLATFORM_REGULAR_FILE_READER_H

#include <cstddef>
#include <cstdint>

#include "platform/win_types.h"

namespace platform {

class RegularFileReader {
 public:
  RegularFileReader() noexcept = default;
  RegularFileReader(const RegularFileReader&) = delete;
  RegularFileReader& operator=(const RegularFileReader&) = delete;
  ~RegularFileReader();

  // Opens the regular file at path for reading and learns its size. False
  // when it cannot be opened, is not a regular file or holds more than
  // max_size bytes; the reader is then closed. An open reader is closed
  // first.
  bool Open(const WCHAR* path, std::size_t max_size) noexcept;

  // The file's size in bytes, as Open found it; 0 when closed.
  std::size_t Size() const noexcept { return size_; }

  // Reads the file's first Size() bytes into destination, which holds at
  // least that many; called once after Open. False when a read fails or the
  // file ends sooner (it shrank since Open); a file that grew gives its
  // first Size() bytes. An empty file reads nothing and succeeds. False
  // when closed.
  bool ReadInto(void* destination) noexcept;

  // Closes the file; nothing when closed.
  void Close() noexcept;

 private:
  // The native handle: a file descriptor, or a Windows HANDLE; -1 when
  // closed.
  std::intptr_t handle_ = -1;
  std::size_t size_ = 0;
};

}  // namespace platform

#endif  // PDFSETTINGS_PLATFORM_REGULAR_FILE_READER_H
