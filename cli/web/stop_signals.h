// The web editor's stop on Ctrl-C and on SIGTERM: while the object lives,
// SIGINT and SIGTERM are blocked in the thread that made it and in every
// thread made after it (so that no call of the component or the host is
// interrupted), and a thread of its own takes them and calls stop.
// On Windows a console control handler takes Ctrl-C, Ctrl-Break and the
// console's closing (and logging off, shutting down) and calls stop; on
// the closing events, after which the system ends the process, it waits up
// to 4 seconds for the object to go, so that the server stops cleanly first.
// One object at a time.
//
// Threads: made and destroyed on one thread; stop is called on the
// watcher's thread (the system's handler thread on Windows), at most once
// per signal or event.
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
  struct System;  // the system part's own state
  std::unique_ptr<System> system_;
  std::function<void()> stop_;
  std::atomic<bool> done_ = false;
  std::thread watcher_;
};

}  // namespace pdfcli

#endif  // PDFSETTINGS_CLI_WEB_STOP_SIGNALS_H
