/*
 * Runs posted jobs one after another on its own thread; Post and Stop share the queue and the stop
 * flag with it under one mutex.
 */
#include "web/component_worker.h"

namespace pdfcli {

ComponentWorker::ComponentWorker() : thread_([this] { Work(); }) {}

ComponentWorker::~ComponentWorker() { Stop(); }

void ComponentWorker::Post(std::function<void()> job) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (stopping_) return;
    jobs_.push_back(std::move(job));
  }
  ready_.notify_one();
}

void ComponentWorker::Stop() {
  std::deque<std::function<void()>> dropped;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
    // Swapped out so that the dropped jobs are destroyed after the lock is released.
    dropped.swap(jobs_);
  }
  ready_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void ComponentWorker::Work() {
  for (;;) {
    std::function<void()> job;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      ready_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
      if (stopping_) return;
      job = std::move(jobs_.front());
      jobs_.pop_front();
    }
    // Run without the lock, so Post never waits for a job.
    job();
  }
}

}  // namespace pdfcli
