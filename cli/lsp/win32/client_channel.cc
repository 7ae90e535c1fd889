#include "lsp/client_channel.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>

namespace pdfcli {

ClientChannel::ClientChannel() {
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
}

// A pipe cannot be waited on with a timeout: it is looked at every few
// milliseconds until bytes are there or the time is up. Where it cannot be
// looked at (a console, a file, some pipes under emulation), the wait is
// the whole timeout, and then a read that blocks: the input waits for the
// debounce, which is what the debounce asks.
ReadOutcome ClientChannel::Read(std::string& into, int timeoutMs) {
  const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  const ULONGLONG until = GetTickCount64() + (timeoutMs < 0 ? 0 : timeoutMs);
  while (true) {
    DWORD available = 0;
    if (!PeekNamedPipe(input, nullptr, 0, nullptr, &available, nullptr)) {
      if (GetLastError() == ERROR_BROKEN_PIPE) return ReadOutcome::kEnded;
      if (timeoutMs >= 0) {
        Sleep(static_cast<DWORD>(timeoutMs));
        return ReadOutcome::kTimeout;
      }
      break;
    }
    if (available > 0) break;
    if (timeoutMs >= 0 && GetTickCount64() >= until) {
      return ReadOutcome::kTimeout;
    }
    Sleep(2);
  }
  char buffer[65536];
  DWORD got = 0;
  if (!ReadFile(input, buffer, sizeof buffer, &got, nullptr) || got == 0) {
    return ReadOutcome::kEnded;
  }
  into.append(buffer, got);
  return ReadOutcome::kData;
}

bool ClientChannel::Write(std::string_view bytes) {
  const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
  while (!bytes.empty()) {
    DWORD written = 0;
    if (!WriteFile(output, bytes.data(), static_cast<DWORD>(bytes.size()),
                   &written, nullptr) ||
        written == 0) {
      return false;
    }
    bytes.remove_prefix(written);
  }
  return true;
}

}  // namespace pdfcli
