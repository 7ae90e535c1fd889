// The one thread that makes the web editor's calls into the component and
// the host, which are single-threaded: jobs run one at a time, in the order
// they were given, off the server's thread, so that a long check never
// keeps the server from answering the page or from stopping.
//
// Stop() lets the job that is running finish (a save in flight completes)
// and drops the ones that have not started.
//
// Ownership: the jobs are the worker's until they run or are dropped.
// Threads: Post and Stop from any thread; the destructor stops.
#ifndef PDFSETTINGS_CLI_WEB_COMPONENT_WORKER_H
#define PDFSETTINGS_CLI_WEB_COMPONENT_WORKER_H

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace pdfcli {

class ComponentWorker {
 public:
  ComponentWorker();
  ~ComponentWorker();
  ComponentWorker(const ComponentWorker&) = delete;
  ComponentWorker& operator=(const ComponentWorker&) = delete;

  void Post(std::function<void()> job);
  // Returns when the running job has finished; later jobs never run.
  void Stop();

 private:
  void Work();

  std::mutex mutex_;
  std::condition_variable ready_;
  std::deque<std::function<void()>> jobs_;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace pdfcli

#endif  // PDFSETTINGS_CLI_WEB_COMPONENT_WORKER_H
