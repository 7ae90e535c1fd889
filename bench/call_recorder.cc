/*
 * Records the host calls that the component makes during one operation and replays them without
 * the component. For the recording, the component is restarted with a lookup that hands out
 * thunks; a thunk notes its arguments in the active recorder, calls the host and notes what came
 * back. An argument that came from an earlier recorded call is stored as a reference to that
 * call's result, since the host may return other addresses on a replay. The replay calls the
 * host's procedures directly, in recorded order, and fills in the results as it goes. Record sizes
 * the result table at its end, so it has to finish before a replay.
 */
#include "call_recorder.h"

#include <bit>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <tuple>
#include <type_traits>
#include <utility>

#include "binding/exports.h"
#include "pdfsettings/host.h"

namespace bench {
namespace {

// Set only while Record runs op; when it is null, the thunks pass calls through unrecorded. It is
// a plain global, so there can be one recording at a time, on one thread.
CallRecorder* gActive = nullptr;

// Handles are pointers to the ABI's opaque structs.
template <typename T>
constexpr bool kIsHandle =
    std::is_pointer_v<T>&& std::is_class_v<std::remove_pointer_t<T>>;
// Places the host writes a value into: a stream's place, a byte count.
template <typename T>
constexpr bool kIsOutPlace =
    std::is_pointer_v<T> && !std::is_const_v<std::remove_pointer_t<T>> &&
    (std::is_pointer_v<std::remove_pointer_t<T>> ||
     std::is_arithmetic_v<std::remove_pointer_t<T>>);
// An out-place for a handle: what the call produces.
template <typename T>
constexpr bool kIsHandlePlace =
    kIsOutPlace<T>&& std::is_pointer_v<std::remove_pointer_t<T>>;

// Packs a parameter into 64 bits so that FromWord gets the same value back: an int32_t of -1
// becomes all ones and narrows to -1 again, and a float goes through double, which holds it
// exactly.
template <typename T>
std::uint64_t ToWord(T value) {
  if constexpr (std::is_pointer_v<T>) {
    return reinterpret_cast<std::uintptr_t>(value);
  } else if constexpr (std::is_floating_point_v<T>) {
    return std::bit_cast<std::uint64_t>(static_cast<double>(value));
  } else {
    return static_cast<std::uint64_t>(value);
  }
}

template <typename T>
T FromWord(std::uint64_t word) {
  if constexpr (std::is_pointer_v<T>) {
    return reinterpret_cast<T>(static_cast<std::uintptr_t>(word));
  } else if constexpr (std::is_floating_point_v<T>) {
    return static_cast<T>(std::bit_cast<double>(word));
  } else {
    return static_cast<T>(word);
  }
}

// What a call put into a handle place is what it produced.
template <typename T>
void TakeProduced(T value, std::uint64_t& produced, bool& handle) {
  // With several handle places the last one wins, and it replaces a returned pointer, such as an
  // error, as the call's product.
  if constexpr (kIsHandlePlace<T>) {
    if (value != nullptr) {
      produced = ToWord(*value);
      handle = true;
    }
  }
}

// Calls a replay makes from one another before it returns to its loop.
constexpr int kMaxReplayDepth = 64;

// Out-places of a replay, one per argument position (no procedure has more
// than eight arguments).
constexpr std::size_t kPlaceBytes = 4096;
// Each slot has 4096 bytes, so a replayed call must not have the host write more than that through
// one argument outside the recorded blocks. All calls share the slots, so a produced handle is
// taken out before the next call.
alignas(16) unsigned char gPlaces[8][kPlaceBytes];

inline std::uint64_t Resolve(const CallRecorder::Argument& argument,
                             const std::uint64_t* results,
                             std::size_t position) {
  switch (argument.source) {
    case CallRecorder::Argument::Source::kResult:
      // For a handle, word is 0; for a pointer into a memory block it is the offset, so a block
      // now at 5000 and an offset of 24 give 5024. The producing call comes earlier in the
      // recording, so its slot is already filled.
      return results[argument.call] + argument.word;
    case CallRecorder::Argument::Source::kOutPlace:
      return ToWord(static_cast<void*>(gPlaces[position]));
    case CallRecorder::Argument::Source::kAsRecorded:
      break;
  }
  return argument.word;
}

// N comes from __COUNTER__ and only tells thunks apart: two methods with the same procedure type
// would otherwise share one static real.
template <typename Proc, int N>
struct Thunk;

// The recording stand-in of one host procedure of type R(A...).
template <typename R, typename... A, int N>
struct Thunk<R (*)(A...), N> {
  using Proc = R (*)(A...);
  static inline Proc real = nullptr;

  static R Call(A... args) {
    CallRecorder* recorder = CallRecorder::Active();
    if (recorder == nullptr) return real(args...);
    std::size_t call = recorder->Begin();
    std::tuple<A...> values(args...);
    // Done before the real call, because that call may free or change the memory its arguments
    // point to, and its own product must not count as their source.
    NoteArguments(*recorder, call, values, std::index_sequence_for<A...>{});
    if constexpr (std::is_void_v<R>) {
      real(args...);
      Finish(*recorder, call, values, 0);
    } else {
      R result = real(args...);
      Finish(*recorder, call, values, ToWord(result));
      return result;
    }
  }

  template <std::size_t... I>
  static void NoteArguments([[maybe_unused]] CallRecorder& recorder,
                            [[maybe_unused]] std::size_t call,
                            [[maybe_unused]] const std::tuple<A...>& values,
                            std::index_sequence<I...>) {
    (NoteArgument<I>(recorder, call, values), ...);
  }

  template <std::size_t I>
  static void NoteArgument(CallRecorder& recorder, std::size_t call,
                           const std::tuple<A...>& values) {
    using T = std::tuple_element_t<I, std::tuple<A...>>;
    T value = std::get<I>(values);
    if constexpr (std::is_same_v<T, const char*>) {
      recorder.NoteText(call, value);
    } else if constexpr (std::is_same_v<T, const void*>) {
      // Bytes are followed by their count.
      if constexpr (I + 1 < sizeof...(A)) {
        recorder.NoteBytes(call, value,
                           static_cast<std::size_t>(std::get<I + 1>(values)));
      } else {
        recorder.NoteArgument(call, ToWord(value), true, false);
      }
    } else if constexpr (std::is_same_v<T, void*>) {
      // A buffer: inside a block of the recording, or a place of the
      // replay's own.
      recorder.NoteArgument(call, ToWord(value), true, true);
    } else if constexpr (kIsOutPlace<T>) {
      recorder.NoteArgument(call, ToWord(value), false, true);
    } else {
      recorder.NoteArgument(call, ToWord(value), kIsHandle<T>, false);
    }
  }

  static void Finish(CallRecorder& recorder, std::size_t call,
                     const std::tuple<A...>& values, std::uint64_t result) {
    std::uint64_t produced = result;
    bool handle = std::is_pointer_v<R>;
    std::apply(
        [&](auto... value) { (TakeProduced(value, produced, handle), ...); },
        values);
    std::uint64_t allocated = 0;
    std::uint64_t freed = 0;
    if constexpr (std::is_same_v<Proc, KOBMemAllocProc>) {
      allocated = static_cast<std::uint64_t>(std::get<0>(values));
    }
    if constexpr (std::is_same_v<Proc, KOBMemFreeProc>) {
      freed = ToWord(std::get<0>(values));
    }
    // Stores the host's own procedure, so that a replay goes past the thunk.
    recorder.End(call, &Invoke, reinterpret_cast<KOBProc>(real), produced,
                 handle, allocated, freed);
  }

  // Each call starts the next one itself, up to 64 in a row, and then returns to the loop in Run:
  // 150 calls take rounds of 64, 64 and 22.
  static void Invoke(CallRecorder::ReplayState& state) {
    const CallRecorder::Call& call = state.calls[state.next];
    state.results[state.next] = InvokeWith(
        reinterpret_cast<Proc>(call.proc), state.arguments + call.firstArgument,
        state, std::index_sequence_for<A...>{});
    if (++state.next == state.count) return;
    // Bounded, so that the stack stays small where this is no tail call.
    if (++state.depth < kMaxReplayDepth) state.calls[state.next].invoke(state);
  }

  template <std::size_t... I>
  static std::uint64_t InvokeWith(
      Proc proc, [[maybe_unused]] const CallRecorder::Argument* arguments,
      [[maybe_unused]] const CallRecorder::ReplayState& state,
      std::index_sequence<I...>) {
    std::tuple<A...> values(
        FromWord<A>(Resolve(arguments[I], state.results, I))...);
    std::uint64_t produced = 0;
    if (!state.callHost) {
      // Keeps the resolved words alive without a call.
      std::apply([&](auto... value) { ((produced ^= ToWord(value)), ...); },
                 values);
      // The empty asm claims to read and change produced, so the compiler cannot drop the work on
      // the arguments. The 0 returned next leaves later arguments that refer to this call with
      // just their offset, which nothing dereferences in this mode.
      asm volatile("" : "+r"(produced));
      return 0;
    }
    if constexpr (std::is_void_v<R>) {
      std::apply(proc, values);
    } else {
      R result = std::apply(proc, values);
      // The same choice as in Finish, the returned pointer first and a handle place over it. The
      // two must agree, or later arguments would resolve to the wrong value.
      if constexpr (std::is_pointer_v<R>) produced = ToWord(result);
    }
    bool handle = false;
    std::apply(
        [&](auto... value) { (TakeProduced(value, produced, handle), ...); },
        values);
    return produced;
  }
};

// One host procedure the recording lookup can stand in for: interface (null
// for the methods of host objects), method, type, and its thunk.
struct Row {
  const char* interfaceName;
  const char* method;
  const char* typeName;
  KOBProc* real;
  KOBProc thunk;
};

template <typename Proc, int N>
Row MakeRow(const char* method, const char* typeName) {
  using T = Thunk<Proc, N>;
  return Row{nullptr, method, typeName, reinterpret_cast<KOBProc*>(&T::real),
             reinterpret_cast<KOBProc>(&T::Call)};
}

std::vector<Row>& Rows() {
  static std::vector<Row> rows = [] {
    std::vector<Row> all;
    auto add = [&all](const char* interfaceName,
                      std::initializer_list<Row> list) {
      for (Row row : list) {
        row.interfaceName = interfaceName;
        all.push_back(row);
      }
    };
#define PDFBENCH_ROW(method, type) MakeRow<type, __COUNTER__>(#method, #type),
    add("KOBContainerInterface",
        {KOB_CONTAINER_INTERFACE_METHODS(PDFBENCH_ROW)});
    add("KOBErrorInterface", {KOB_ERROR_INTERFACE_METHODS(PDFBENCH_ROW)});
    add("KOBStringInterface", {KOB_STRING_INTERFACE_METHODS(PDFBENCH_ROW)});
    add("KOBMemoryInterface", {KOB_MEMORY_INTERFACE_METHODS(PDFBENCH_ROW)});
    add("KOBSharedBuffInterface",
        {KOB_SHARED_BUFF_INTERFACE_METHODS(PDFBENCH_ROW)});
    add("KOBStreamFactoryInterface",
        {KOB_STREAM_FACTORY_INTERFACE_METHODS(PDFBENCH_ROW)});
    add("POSNumberInterface", {POS_NUMBER_INTERFACE_METHODS(PDFBENCH_ROW)});
    add("POSStringInterface", {POS_STRING_INTERFACE_METHODS(PDFBENCH_ROW)});
    add("POSUnicodeStringInterface",
        {POS_UNICODE_STRING_INTERFACE_METHODS(PDFBENCH_ROW)});
    add("POSBinDataInterface", {POS_BIN_DATA_INTERFACE_METHODS(PDFBENCH_ROW)});
    add("POSArrayInterface", {POS_ARRAY_INTERFACE_METHODS(PDFBENCH_ROW)});
    add("POSDictInterface", {POS_DICT_INTERFACE_METHODS(PDFBENCH_ROW)});
    add("POSDictIteratorInterface",
        {POS_DICT_ITERATOR_INTERFACE_METHODS(PDFBENCH_ROW)});
    add("POSObjectStatics", {POS_OBJECT_STATICS_METHODS(PDFBENCH_ROW)});
    add(nullptr, {KOB_SIMPLE_STREAM_METHODS(PDFBENCH_ROW)
                      KOB_REWINDABLE_STREAM_METHODS(PDFBENCH_ROW)
                          KOB_POSITIONABLE_STREAM_METHODS(PDFBENCH_ROW)
                              POS_OBJECT_METHODS(PDFBENCH_ROW)});
#undef PDFBENCH_ROW
    return all;
  }();
  return rows;
}

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "call recorder: %s\n", what);
  std::abort();
}

// Puts the thunk of the row in place of the host's procedure.
KOBProc StandIn(Row& row, KOBProc real) {
  if (real == nullptr) return nullptr;
  // A thunk has room for one host procedure. A repeated lookup that gives the same one is fine,
  // but a second one would send the calls of the first to the wrong place.
  if (*row.real != nullptr && *row.real != real) {
    Fail("two procedures for one method");
  }
  *row.real = real;
  return row.thunk;
}

KOBGetMethodV3Proc gRealGetMethod = nullptr;

// GetMethod, handing out thunks for the methods of host objects.
KOBError RecordingGetMethod(KOBProc* out, KOBContainer container,
                            KOBStringAtom methodName,
                            KOBStringAtom procTypeName, int32_t optional) {
  static const auto text = pdfhost::Find<KOBGetCStringProc>(
      "KOBStringInterface", "GetCString", "KOBGetCStringProc");
  KOBError error =
      gRealGetMethod(out, container, methodName, procTypeName, optional);
  // Failures and absent methods are passed on as they are. A method that matches no row below
  // keeps the host's procedure, and its calls are not recorded.
  if (error != nullptr || out == nullptr || *out == nullptr) return error;
  const char* method = text(methodName);
  const char* typeName = text(procTypeName);
  for (Row& row : Rows()) {
    if (row.interfaceName == nullptr && std::strcmp(row.method, method) == 0 &&
        std::strcmp(row.typeName, typeName) == 0) {
      *out = StandIn(row, *out);
      return nullptr;
    }
  }
  return nullptr;
}

KOBProc RecordingLookup(const char* component, const char* procName,
                        const char* procTypeName) {
  KOBProc real = pdfhost::Lookup()(component, procName, procTypeName);
  if (real == nullptr || component == nullptr) return real;
  // GetMethod is caught before the rows are searched, because it needs the wrapper and not a
  // thunk. Its own calls are therefore not part of a recording.
  if (std::strcmp(component, "KOBContainerInterface") == 0 &&
      std::strcmp(procName, "GetMethod") == 0) {
    gRealGetMethod = reinterpret_cast<KOBGetMethodV3Proc>(real);
    return reinterpret_cast<KOBProc>(&RecordingGetMethod);
  }
  for (Row& row : Rows()) {
    if (row.interfaceName != nullptr &&
        std::strcmp(row.interfaceName, component) == 0 &&
        std::strcmp(row.method, procName) == 0 &&
        std::strcmp(row.typeName, procTypeName) == 0) {
      return StandIn(row, real);
    }
  }
  return real;
}

void Reinitialize(KOBLookupProc lookup) {
  // The component must be running already; ending it first lets it take its procedures from the
  // new lookup when it starts again.
  PDFSettingsTerminate();
  if (PDFSettingsInitialize(lookup) != 1) Fail("the component did not start");
}

}  // namespace

CallRecorder CallRecorder::Record(const std::function<void()>& setUp,
                                  const std::function<void()>& op,
                                  const std::function<void()>& tearDown) {
  CallRecorder recorder;
  Reinitialize(&RecordingLookup);
  // The thunks are in place but no recorder is active, so these calls reach the host unrecorded.
  // Handles made here are replayed with their recorded values, so the objects that op uses must
  // still be alive during a replay.
  setUp();
  gActive = &recorder;
  op();
  gActive = nullptr;
  tearDown();
  Reinitialize(pdfhost::Lookup());
  // Addresses mean something only while recording; a replay goes by call index, with one slot in
  // results_ for each call.
  recorder.producedBy_.clear();
  recorder.blocks_.clear();
  recorder.results_.assign(recorder.calls_.size(), 0);
  return recorder;
}

CallRecorder* CallRecorder::Active() { return gActive; }

std::size_t CallRecorder::Begin() {
  calls_.emplace_back();
  return calls_.size() - 1;
}

bool CallRecorder::FindProducer(std::uint64_t word, Argument& argument) const {
  if (word == 0) return false;
  auto found = producedBy_.find(word);
  if (found != producedBy_.end()) {
    argument.source = Argument::Source::kResult;
    argument.call = found->second;
    argument.word = 0;
    return true;
  }
  // Finds the last block that starts at or before word. With a block of 64 bytes at 1000, the word
  // 1024 gives offset 24, while 1064 lies outside.
  auto block = blocks_.upper_bound(word);
  if (block == blocks_.begin()) return false;
  --block;
  if (word - block->first >= block->second.size) return false;
  argument.source = Argument::Source::kResult;
  argument.call = block->second.call;
  argument.word = word - block->first;
  return true;
}

CallRecorder::Argument& CallRecorder::NewArgument(std::size_t call,
                                                  std::uint64_t word) {
  Call& recorded = calls_[call];
  // The arguments of one call lie side by side, so all of them have to be noted before another
  // call adds its own.
  if (recorded.argumentCount == 0) {
    recorded.firstArgument = static_cast<std::uint32_t>(arguments_.size());
  }
  ++recorded.argumentCount;
  arguments_.emplace_back();
  arguments_.back().word = word;
  return arguments_.back();
}

void CallRecorder::NoteArgument(std::size_t call, std::uint64_t word,
                                bool handle, bool outPlace) {
  Argument& argument = NewArgument(call, word);
  // A known producer comes first: a buffer inside a recorded block is passed as an offset into it,
  // and only one from elsewhere gets a place of the replay.
  if (handle && FindProducer(word, argument)) return;
  if (outPlace) argument.source = Argument::Source::kOutPlace;
}

void CallRecorder::NoteBytes(std::size_t call, const void* bytes,
                             std::size_t count) {
  Argument& argument = NewArgument(call, ToWord(bytes));
  if (bytes == nullptr || FindProducer(argument.word, argument)) return;
  // The caller's bytes may be gone by the time of a replay, so a copy is passed instead. The
  // copy's address is stored, so the strings in keptBytes_ must not move afterwards.
  keptBytes_.emplace_back(static_cast<const char*>(bytes), count);
  argument.word = ToWord(keptBytes_.back().data());
}

void CallRecorder::NoteText(std::size_t call, const char* text) {
  Argument& argument = NewArgument(call, ToWord(text));
  if (text == nullptr || FindProducer(argument.word, argument)) return;
  keptBytes_.emplace_back(text);
  argument.word = ToWord(keptBytes_.back().c_str());
}

void CallRecorder::End(std::size_t call, Invoke invoke, KOBProc proc,
                       std::uint64_t produced, bool producesHandle,
                       std::uint64_t allocatedSize, std::uint64_t freed) {
  Call& recorded = calls_[call];
  recorded.invoke = invoke;
  recorded.proc = proc;
  // The range goes when the block is freed, since the host may hand out the same address again for
  // something else.
  if (freed != 0) blocks_.erase(freed);
  if (!producesHandle || produced == 0) return;
  auto index = static_cast<std::uint32_t>(call);
  // An allocation of size 0 has no range to search, so it is kept like a handle.
  if (allocatedSize != 0) {
    blocks_[produced] = Produced{index, allocatedSize};
    // The address may have belonged to an earlier handle; FindProducer looks there first and would
    // name the old call.
    producedBy_.erase(produced);
  } else {
    producedBy_[produced] = index;
  }
}

void CallRecorder::Replay() { Run(true); }

// Takes the same path as Replay except for the host calls, so its time shows what the replay
// itself costs.
void CallRecorder::ReplayDispatchOnly() { Run(false); }

void CallRecorder::Run(bool callHost) {
  ReplayState state{
      calls_.data(), arguments_.data(), results_.data(), 0, calls_.size(), 0,
      callHost};
  while (state.next < state.count) {
    state.depth = 0;
    state.calls[state.next].invoke(state);
  }
}

}  // namespace bench
