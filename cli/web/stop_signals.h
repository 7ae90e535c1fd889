// The web editor's stop on Ctrl-C and on SIGTERM: while the object lives,
// SIGINT and SIGTERM are blocked in the thread that made it and in every
// thread made after it (so that no call of the component or the host is
// interrupted), and a thread of its own takes them and calls stop.
//
// Threads: made and destroyed on one thread; stop is called on the
// watcher's thread, at most once per signal.
#ifndef PDFSETTINGS_CLI_WEB_STOP_SIGNALS_H
#define PDFSETTINGS_CLI_WEB_STOP_SIGNALS_H

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

namespace pdfcli {

class StopSignals {
 public:
  explicit StopSignals(std::function<void()> stop);
  // Takes a signal that came after the last watch, and lets the signals
  // through again.
  ~StopSignals();
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;

 private:
  struct Mask;
  std::unique_ptr<Mask> mask_;
  std::function<void()> stop_;
  std::atomic<bool> done_ = false;
  std::thread watcher_;
};

}  // namespace pdfcli

#endif  // PDFSETTINGS_CLI_WEB_STOP_SIGNALS_H
