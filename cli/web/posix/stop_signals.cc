#include "web/stop_signals.h"

#include <pthread.h>
#include <signal.h>

#include <ctime>

namespace pdfcli {

struct StopSignals::Mask {
  sigset_t stopSignals;
  sigset_t before;
};

StopSignals::StopSignals(std::function<void()> stop)
    : mask_(std::make_unique<Mask>()), stop_(std::move(stop)) {
  sigemptyset(&mask_->stopSignals);
  sigaddset(&mask_->stopSignals, SIGINT);
  sigaddset(&mask_->stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &mask_->stopSignals, &mask_->before);
  watcher_ = std::thread([this] {
    const timespec tick{0, 100 * 1000 * 1000};
    while (!done_) {
      if (sigtimedwait(&mask_->stopSignals, nullptr, &tick) > 0) stop_();
    }
  });
}

StopSignals::~StopSignals() {
  done_ = true;
  watcher_.join();
  const timespec none{0, 0};
  while (sigtimedwait(&mask_->stopSignals, nullptr, &none) > 0) {
  }
  pthread_sigmask(SIG_SETMASK, &mask_->before, nullptr);
}

}  // namespace pdfcli
