/*
 * Counts platform calls by kind and can make one chosen call fail, keeping its bookkeeping in one
 * process-wide state behind a mutex. StartCounting or FailNext resets that state and raises the
 * active flag; from then on IoCallFails reaches Consume, which counts the call and decides its
 * outcome. Calls and Fired must be read before Stop, which clears what they report.
 */
#include "platform/io_faults.h"

#include <mutex>

namespace platform {
namespace {

struct FaultState {
  std::mutex lock;
  bool armed = false;
  bool fired = false;
  IoCall call = IoCall::kOpen;
  int error = 0;
  // Calls of the chosen kind still to let pass before the fault.
  unsigned skip = 0;
  unsigned calls[kIoCallCount] = {};
};

FaultState& State() noexcept {
  // Built on first use, so it is ready even for a call made during static initialization.
  static FaultState state;
  return state;
}

// The caller must hold the state's lock.
void ClearCounts(FaultState& state) noexcept {
  for (unsigned& count : state.calls) count = 0;
}

}  // namespace

const char* IoCallName(IoCall call) noexcept {
  switch (call) {
    case IoCall::kOpen:
      return "open";
    case IoCall::kRead:
      return "read";
    case IoCall::kWrite:
      return "write";
    case IoCall::kSeek:
      return "seek";
    case IoCall::kTell:
      return "tell";
    case IoCall::kFstat:
      return "fstat";
    case IoCall::kStat:
      return "stat";
    case IoCall::kAccess:
      return "access";
    case IoCall::kMakeTemporary:
      return "mkstemp";
    case IoCall::kFsync:
      return "fsync";
    case IoCall::kClose:
      return "close";
    case IoCall::kRename:
      return "rename";
    case IoCall::kUnlink:
      return "unlink";
    case IoCall::kResolvePath:
      return "realpath";
    case IoCall::kOpenDirectory:
      return "opendir";
    case IoCall::kReadDirectory:
      return "readdir";
    case IoCall::kMakeDirectory:
      return "mkdir";
    case IoCall::kChangeMode:
      return "chmod";
    case IoCall::kChangeOwner:
      return "chown";
  }
  return "unknown";
}

namespace io_faults_detail {

std::atomic<bool> active{false};

bool Consume(IoCall call, int* error) noexcept {
  FaultState& state = State();
  std::lock_guard<std::mutex> guard(state.lock);
  // Counted before the tests below, so calls of other kinds and skipped ones are included.
  ++state.calls[static_cast<int>(call)];
  if (!state.armed || state.call != call) return false;
  // With skip 2, the first two matching calls bring it to 0 and pass; the third fails.
  if (state.skip > 0) {
    --state.skip;
    return false;
  }
  // Disarming here makes the fault strike once.
  state.armed = false;
  state.fired = true;
  *error = state.error;
  return true;
}

}  // namespace io_faults_detail

namespace io_faults {

void StartCounting() noexcept {
  FaultState& state = State();
  std::lock_guard<std::mutex> guard(state.lock);
  state.armed = false;
  state.fired = false;
  ClearCounts(state);
  // Relaxed order is enough because the flag carries no data; Consume reads the state under the
  // mutex.
  io_faults_detail::active.store(true, std::memory_order_relaxed);
}

void FailNext(IoCall call, int error, unsigned skip) noexcept {
  FaultState& state = State();
  std::lock_guard<std::mutex> guard(state.lock);
  state.armed = true;
  state.fired = false;
  state.call = call;
  state.error = error;
  state.skip = skip;
  ClearCounts(state);
  io_faults_detail::active.store(true, std::memory_order_relaxed);
}

unsigned Calls(IoCall call) noexcept {
  FaultState& state = State();
  std::lock_guard<std::mutex> guard(state.lock);
  return state.calls[static_cast<int>(call)];
}

bool Fired() noexcept {
  FaultState& state = State();
  std::lock_guard<std::mutex> guard(state.lock);
  return state.fired;
}

void Stop() noexcept {
  FaultState& state = State();
  std::lock_guard<std::mutex> guard(state.lock);
  // A call already past the flag test may still enter Consume, but once the lock is released it
  // finds nothing armed.
  io_faults_detail::active.store(false, std::memory_order_relaxed);
  state.armed = false;
  state.fired = false;
  ClearCounts(state);
}

}  // namespace io_faults
}  // namespace platform
