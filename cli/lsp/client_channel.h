// The language server's line to its client: the bytes of standard input as
// they come, and writes to standard output, both unbuffered and binary (no
// line-end translation, the frames count bytes).
//
// Read waits at most timeoutMs (negative: until input comes) and appends
// what is there; the server's loop uses the timeout for its debounce, so
// that it never needs a second thread.
//
// Failure: nothing throws but std::bad_alloc. A client that is gone shows
// as kEnded from Read and false from Write (a broken pipe never ends the
// program with a signal).
// Threads: one thread, the server's loop.
#ifndef PDFSETTINGS_CLI_LSP_CLIENT_CHANNEL_H
#define PDFSETTINGS_CLI_LSP_CLIENT_CHANNEL_H

#include <string>
#include <string_view>

namespace pdfcli {

enum class ReadOutcome { kData, kTimeout, kEnded };

class ClientChannel {
 public:
  ClientChannel();
  ReadOutcome Read(std::string& into, int timeoutMs);
  bool Write(std::string_view bytes);
};

}  // namespace pdfcli

#endif  // PDFSETTINGS_CLI_LSP_CLIENT_CHANNEL_H
