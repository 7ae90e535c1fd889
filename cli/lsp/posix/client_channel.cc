/*
 * Waits for standard input with a timeout and writes standard output whole, retrying calls that a
 * signal interrupts. End of input and read errors both come back as kEnded.
 */
#include "lsp/client_channel.h"

#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

namespace pdfcli {

// With SIGPIPE ignored, a write to a closed pipe fails and Write answers false, instead of the
// signal ending the process.
ClientChannel::ClientChannel() { signal(SIGPIPE, SIG_IGN); }

ReadOutcome ClientChannel::Read(std::string& into, int timeoutMs) {
  pollfd input = {STDIN_FILENO, POLLIN, 0};
  int ready;
  do {
    // A negative timeout waits without limit; an interrupted wait starts again with the full
    // timeout.
    ready = poll(&input, 1, timeoutMs);
  } while (ready < 0 && errno == EINTR);
  if (ready == 0) return ReadOutcome::kTimeout;
  if (ready < 0) return ReadOutcome::kEnded;
  char buffer[65536];
  ssize_t got;
  do {
    got = read(STDIN_FILENO, buffer, sizeof buffer);
  } while (got < 0 && errno == EINTR);
  if (got <= 0) return ReadOutcome::kEnded;
  into.append(buffer, static_cast<std::size_t>(got));
  return ReadOutcome::kData;
}

bool ClientChannel::Write(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(STDOUT_FILENO, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

}  // namespace pdfcli
