// Output to a Windows console: a stream buffer that writes the program's
// UTF-8 text as UTF-16 (WriteConsoleW), so that a console shows every
// character whatever its code page, and ConsoleStream, which puts one under
// a standard stream while that stream is a console. Output to a pipe or a
// file is not this: it stays the program's bytes, in binary mode.
//
// Ownership: the console handle stays the system's. A UTF-8 sequence split
// between two writes is held back until it is whole; a bad sequence shows
// as U+FFFD. A failed WriteConsoleW makes the stream fail, as a failed
// write to a file does. Threads: one stream, one thread.
#ifndef PDFSETTINGS_CLI_PROGRAM_WIN32_CONSOLE_BUFFER_H
#define PDFSETTINGS_CLI_PROGRAM_WIN32_CONSOLE_BUFFER_H

#include <windows.h>

#include <memory>
#include <ostream>
#include <streambuf>

namespace pdfcli {

class ConsoleBuffer : public std::streambuf {
 public:
  explicit ConsoleBuffer(HANDLE console);
  ConsoleBuffer(const ConsoleBuffer&) = delete;
  ConsoleBuffer& operator=(const ConsoleBuffer&) = delete;

 protected:
  int_type overflow(int_type c) override;
  int sync() override;

 private:
  // Writes the whole sequences of the buffer and keeps a split one at its
  // end (writes all of it when whole is true).
  bool Flush(bool whole);

  HANDLE console_;
  char buffer_[4096];
};

// While this lives, stream writes through a ConsoleBuffer when the standard
// handle (STD_OUTPUT_HANDLE, STD_ERROR_HANDLE) is a console; otherwise
// nothing changes. At the end the stream is flushed and gets its own buffer
// back.
class ConsoleStream {
 public:
  ConsoleStream(DWORD standardHandle, std::ostream& stream);
  ConsoleStream(const ConsoleStream&) = delete;
  ConsoleStream& operator=(const ConsoleStream&) = delete;
  ~ConsoleStream();

 private:
  std::ostream& stream_;
  std::streambuf* own_ = nullptr;
  std::unique_ptr<ConsoleBuffer> console_;
};

}  // namespace pdfcli

#endif  // PDFSETTINGS_CLI_PROGRAM_WIN32_CONSOLE_BUFFER_H
