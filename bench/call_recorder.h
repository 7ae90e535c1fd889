// CallRecorder: the call-pattern floor of the benchmark. It records every
// host call that one operation of the component makes (procedure and
// arguments, in order) and replays them later with nothing of the
// component between them: what a component that made only the required
// calls would cost on this host.
//
// Recording runs the component under a lookup function of its own, which
// hands out a recording thunk for every host procedure (and, through
// GetMethod, for every method of the host's objects); the thunk calls the
// host's procedure and notes the call. An argument that an earlier call
// produced (a stream, an iterator, a key atom, a scratch block or a place
// inside one) is replayed as what the same call produces in the replay; an
// out-place (a stream's place, a byte count) becomes the replay's own; the
// bytes of a text or a piece that the component passed from its own memory
// are kept with the recording. Everything else is passed as recorded.
//
// A replay costs, besides the host calls, one indirect call and the
// resolution of the arguments per call: a few nanoseconds per call that the
// floor counts against it.
//
// Ownership: a recording keeps the texts it copied; handles passed in as
// arguments (the dictionary written, the stream read) must stay alive, with
// whatever they hold, as long as the recording is replayed.
// Threads: one thread; the recording lookup is process-global.
#ifndef PDFSETTINGS_BENCH_CALL_RECORDER_H
#define PDFSETTINGS_BENCH_CALL_RECORDER_H

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "pdfsettings/kob_abi.h"

namespace bench {

class CallRecorder {
 public:
  // One argument of a recorded call and where its replay value comes from.
  struct Argument {
    enum class Source : std::uint8_t {
      kAsRecorded,  // word itself (integers, bytes kept, lasting handles)
      kResult,      // what call `call` produced, plus word bytes
      kOutPlace,    // a place of the replay's own
    };
    std::uint64_t word = 0;
    std::uint32_t call = 0;
    Source source = Source::kAsRecorded;
  };

  struct Call;
  struct ReplayState;
  // Makes the call at state.next, notes what it produced (its result, or
  // the handle it put into its out-place), and goes on with the next calls.
  using Invoke = void (*)(ReplayState& state);

  struct Call {
    Invoke invoke = nullptr;
    KOBProc proc = nullptr;
    std::uint32_t firstArgument = 0;  // into arguments_
    std::uint32_t argumentCount = 0;
  };

  // Initialises the component under the recording lookup, runs setUp, then
  // op, recording the host calls of op alone, then tearDown, and initialises
  // the component again, as it was, with pdfhost::Lookup(). setUp makes what
  // op needs and runs op once unrecorded (to fill the method caches, as the
  // measured loops have them filled); tearDown destroys every wrapper left.
  static CallRecorder Record(const std::function<void()>& setUp,
                             const std::function<void()>& op,
                             const std::function<void()>& tearDown);

  // Makes the recorded calls again, in order.
  void Replay();
  // Goes through the recording as Replay does, resolving every argument,
  // but calls nothing: the cost of the replay's own machinery, which the
  // floor is measured without.
  void ReplayDispatchOnly();

  std::size_t CallCount() const { return calls_.size(); }

  // Where a replay stands. Each call's step makes the next one itself, up
  // to a depth, so that every kind of call has its own dispatch (a single
  // dispatch site for every call would cost a mispredicted jump per call,
  // more than the component spends between its calls).
  struct ReplayState {
    const Call* calls;
    const Argument* arguments;
    std::uint64_t* results;
    std::size_t next;
    std::size_t count;
    int depth;
    bool callHost;
  };

  // Used by the thunks while recording.
  static CallRecorder* Active();
  std::size_t Begin();
  void NoteArgument(std::size_t call, std::uint64_t word, bool handle,
                    bool outPlace);
  void NoteBytes(std::size_t call, const void* bytes, std::size_t count);
  void NoteText(std::size_t call, const char* text);
  // allocatedSize: the bytes of a block the call allocated; freed: a
  // block the call freed (0 for none).
  void End(std::size_t call, Invoke invoke, KOBProc proc,
           std::uint64_t produced, bool producesHandle,
           std::uint64_t allocatedSize, std::uint64_t freed);

 private:
  // Where a handle or pointer that a call produced came from.
  struct Produced {
    std::uint32_t call;
    std::uint64_t size;  // bytes of an Alloc block, else 0
  };
  bool FindProducer(std::uint64_t word, Argument& argument) const;
  Argument& NewArgument(std::size_t call, std::uint64_t word);
  void Run(bool callHost);

  std::vector<Call> calls_;
  std::vector<Argument> arguments_;
  std::deque<std::string> keptBytes_;
  std::unordered_map<std::uint64_t, std::uint32_t> producedBy_;
  std::map<std::uint64_t, Produced> blocks_;  // Alloc blocks by address
  std::vector<std::uint64_t> results_;
};

}  // namespace bench

#endif  // PDFSETTINGS_BENCH_CALL_RECORDER_H
