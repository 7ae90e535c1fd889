#include "web/stop_signals.h"

#include <windows.h>

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace pdfcli {

// The one StopSignals that takes the console's events, and the handler's
// wait for its end. The system calls the handler on a thread of its own.
struct StopSignals::System {
  static std::mutex lock;
  static std::condition_variable ended;
  static StopSignals* current;

  static BOOL WINAPI Handler(DWORD event) {
    std::unique_lock<std::mutex> held(lock);
    if (current == nullptr) return FALSE;  // the system's own: end now
    current->stop_();
    if (event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT) return TRUE;
    // The console closes, or the user logs off: the process ends when the
    // handler returns, so it waits (a little, the system allows some
    // seconds) for the server to stop and clean up.
    ended.wait_for(held, std::chrono::seconds(4),
                   [] { return current == nullptr; });
    return TRUE;
  }
};

std::mutex StopSignals::System::lock;
std::condition_variable StopSignals::System::ended;
StopSignals* StopSignals::System::current = nullptr;

StopSignals::StopSignals(std::function<void()> stop) : stop_(std::move(stop)) {
  {
    std::lock_guard<std::mutex> held(System::lock);
    System::current = this;
  }
  SetConsoleCtrlHandler(&System::Handler, TRUE);
}

StopSignals::~StopSignals() {
  SetConsoleCtrlHandler(&System::Handler, FALSE);
  {
    std::lock_guard<std::mutex> held(System::lock);
    System::current = nullptr;
  }
  System::ended.notify_all();
}

}  // namespace pdfcli
