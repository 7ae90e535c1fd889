/*
 * Blocks SIGINT and SIGTERM in the calling thread, then starts a watcher thread that inherits this
 * mask and collects them with sigtimedwait.
 */
#include "web/stop_signals.h"

#include <pthread.h>
#include <signal.h>

#include <ctime>

namespace pdfcli {

struct StopSignals::System {
  sigset_t stopSignals;
  sigset_t before;
};

StopSignals::StopSignals(std::function<void()> stop)
    : system_(std::make_unique<System>()), stop_(std::move(stop)) {
  sigemptyset(&system_->stopSignals);
  sigaddset(&system_->stopSignals, SIGINT);
  sigaddset(&system_->stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &system_->stopSignals, &system_->before);
  watcher_ = std::thread([this] {
    // The wait ends after 100 ms at the latest so that done_ is read again; otherwise the
    // destructor's join could last until a signal came.
    const timespec tick{0, 100 * 1000 * 1000};
    while (!done_) {
      if (sigtimedwait(&system_->stopSignals, nullptr, &tick) > 0) stop_();
    }
  });
}

StopSignals::~StopSignals() {
  done_ = true;
  watcher_.join();
  const timespec none{0, 0};
  // Pending signals are drained before the old mask returns, since unblocking would deliver them.
  while (sigtimedwait(&system_->stopSignals, nullptr, &none) > 0) {
  }
  pthread_sigmask(SIG_SETMASK, &system_->before, nullptr);
}

}  // namespace pdfcli
