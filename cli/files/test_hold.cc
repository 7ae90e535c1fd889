/*
 * Signals another process by creating a marker file, then polls for its removal.
 */
#include "files/test_hold.h"

#if defined(PDFSETTINGS_TEST_HOOKS)
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <thread>

#include "files/native_path.h"
#endif

namespace pdfcli {

void HoldForTest(const char* variable) {
#if defined(PDFSETTINGS_TEST_HOOKS)
  const char* path = std::getenv(variable);
  if (path == nullptr || *path == '\0') return;
  { std::ofstream mark = OpenToWrite(path); }
  // The steady clock keeps the limit right when the system time is changed.
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::minutes(1);
  std::error_code error;
  // With error passed, a failed check gives false instead of throwing, and so ends the wait.
  while (std::filesystem::exists(NativePath(path), error) &&
         std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
#else
  (void)variable;
#endif
}

}  // namespace pdfcli
